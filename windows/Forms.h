#pragma once

class TForm1;
class TForm2;
class TForm3;
class TForm4;

// The program-wide references to the four windows; each is set before its create handler runs.
extern TForm1* Form1;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
