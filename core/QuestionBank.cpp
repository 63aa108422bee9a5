#include "core/QuestionBank.h"

#include "core/Roads.h"

namespace game {

namespace {

// Each road keeps three parallel tables indexed [step - 1][variant - 1]: texts, options, right-option numbers.

constexpr const char* kRoad1Texts[3][kVariantsPerStep] = {
    {  // step 1
        // Tests since 2015 with the present perfect continuous against the present continuous; the two verbs of the
        // finished years before it decide together, the past simple against the present perfect.
        "I ____ for this company since 2015. Before that, I ____ at a bank in Madrid for six years and ____ Spanish in the evenings.",
        // Tests a number done so far (twenty emails) with the present perfect against its continuous; usually and this
        // week decide together, the present simple against the present continuous.
        "Anna usually ____ from home, but this week she ____ at the office. She ____ twenty emails since breakfast.",
        // Tests what is going on now (present continuous) and a result just reached (present perfect with just).
        "-What ____? -Nothing. I ____ my lunch.",
        // Tests want, which is never continuous; having a shower (an action) and having a cold (a state) decide
        // together.
        "Sorry, Mark can`t come to the phone. He ____ a shower. He ____ a bad cold, and he ____ to stay at home today.",
    },
    {  // step 2
        // Tests three cakes finished before I came home with the past perfect against the past perfect continuous,
        // which cannot count them; my coming home and the cake she was still decorating decide together, the past simple
        // against the past continuous.
        "When I ____ home last night, my mother ____ three cakes for the party. She ____ the last one, so I helped her.",
        // Tests while with the past continuous for the action under way against the past perfect continuous; the ring
        // and the cold coffee decide together, the past forms of the story against the present perfect, which a
        // story told in the past does not take.
        "While I ____ breakfast this morning, the phone ____. I talked for an hour, and when I came back, my coffee ____ cold.",
        // Tests the past continuous for what was going on when I saw him against the past perfect; the call and my
        // turning round decide together, single events in the past simple against the past continuous.
        "Suddenly somebody ____ my name. I ____ round and saw my old friend Max. He ____ for a taxi, just like me.",
        // Tests since he moved away with the present perfect (no fishing from then up to now) against the past perfect;
        // the grandfather's habit and the states of those years decide together, would and the past simple against the
        // past continuous.
        "When I was little, my grandfather ____ me fishing every Sunday. He ____ quiet spots far from the village, and I ____ those mornings. I ____ since he moved away to the coast.",
    },
    {  // step 3
        // Tests a plan made before (the paint is bought) with going to against the present simple; the two verbs of the
        // if-sentence decide together, the present after if and will in the main clause.
        "We ____ the kitchen this weekend. We bought the paint yesterday. If you ____ to help, I ____ lunch for everybody.",
        // Tests by then ... already with the future perfect against the future simple; the two verbs around as soon as
        // decide together, will in the main clause and the present after it.
        "I ____ you tomorrow as soon as I ____ home. By then I ____ the report already.",
        // Tests this time next week with the future continuous against the future simple; since January and already
        // decide together, reaching up to now rather than to a past moment.
        "This time next week we ____ on a sunny beach in Spain. We ____ for this holiday since January, and we ____ the hotel already.",
        // Tests two short events (past simple) and the background they break into (past continuous).
        "Suddenly, he ____ a noise, then he ____ two bright lights on the road ahead. A car ____ towards him.",
    },
};

constexpr const char* kRoad1Options[3][kVariantsPerStep][4] = {
    {  // step 1
        {"have been working; worked; studied", "am working; have worked; have studied", "am working; worked; studied",
         "have been working; have worked; have studied"},
        {"is working; works; has been answering", "works; is working; has answered", "is working; works; has answered",
         "works; is working; has been answering"},
        {"are you doing; have just finished", "do you do; `am just finishing",
         "have you been done; have just been finishing", "are you doing; just finish"},
        {"is having; has; is wanting", "has; is having; wants", "has; is having; is wanting", "is having; has; wants"},
    },
    {  // step 2
        {"was getting; had baked; decorated", "was getting; had been baking; decorated",
         "got; had baked; was decorating", "got; had been baking; was decorating"},
        {"was having; has rung; has gone", "had been having; rang; had gone", "had been having; has rung; has gone",
         "was having; rang; had gone"},
        {"called; turned; was waiting", "called; turned; had waited", "was calling; was turning; was waiting",
         "was calling; was turning; had waited"},
        {"would take; preferred; loved; hadn`t been fishing", "would take; preferred; loved; haven`t been fishing",
         "was taking; would prefer; would love; haven`t been fishing",
         "was taking; was preferring; would love; hadn`t been fishing"},
    },
    {  // step 3
        {"paint; will come; make", "are going to paint; will come; make", "paint; come; will make",
         "are going to paint; come; will make"},
        {"will call; get; will write", "will call; get; will have written", "call; will get; will write",
         "call; will get; will have written"},
        {"will lie; have been saving; have booked", "will be lying; had been saving; had booked",
         "will be lying; have been saving; have booked", "will lie; had been saving; had booked"},
        {"hears; has seen; headed", "is hearing; had seen; had headed", "heard; saw; was heading",
         "was hearing; was seeing; has headed"},
    },
};

constexpr std::int32_t kRoad1Right[3][kVariantsPerStep] = {
    {1, 2, 1, 4},  // step 1
    {3, 4, 1, 2},  // step 2
    {4, 2, 3, 3},  // step 3
};

constexpr const char* kRoad2Texts[5][kVariantsPerStep] = {
    {  // step 1
        "Excuse me, I ____ for the bus station, but I ____ which street to take.",
        "My phone ____ out of my pocket while I ____ for the bus this morning.",
        "I ____ Tom in the street yesterday, but he ____ me. He was talking on the phone.",
        "I ____ of selling my car, but my wife ____ it`s a bad idea.",
    },
    {  // step 2
        "Look at Anna`s red eyes! Her boyfriend ____ to Canada yesterday, and she ____ all morning.",
        "I ____ my homework yet, so I can`t go out.I ____ on it all evening.",
        "We ____ each other since we ____ six years old.",
        "I ____ this novel for two weeks, but I ____ only half of it so far.",
    },
    {  // step 3
        "Somebody ____ at the door. Stay there, I ____ it.",
        "Please be quiet! The children ____. They ____ to bed an hour ago.",
        "When I ____ this book, I ____ it to you. There are only ten pages left.",
        "I ____ you a text message when my plane ____ in Rome.",
    },
    {  // step 4
        "There ____ an old cinema near our house, but they ____ it down last year.",
        "When we finally got to the stadium, the match ____, so we ____ the first goal.",
        "We moved here in December.I ____ a lot of new friends since then, and now I ____ to a local tennis club.",
        "We ____ dinner when the lights suddenly ____ out, so we finished it by candlelight.",
    },
    {  // step 5
        "I ____ here all my life, and next month I ____ at the village school for twenty years. I still love my work with the pupils.",
        "When the taxi finally ____, we ____ in the rain for forty minutes.",
        "Call me after six, because by then I ____ my meeting and I ____ more time to talk.",
        "This time tomorrow I ____ to New York, so I ____ any calls.",
    },
};

constexpr const char* kRoad2Options[5][kVariantsPerStep][4] = {
    {  // step 1
        {"`am looking; don`t know", "look; don`t know", "`am looking; am not knowing", "look; am not knowing"},
        {"fell; had been running", "was falling; had been running", "was falling; was running", "fell; was running"},
        {"had seen; didn`t see", "saw; wasn`t seeing", "saw; didn`t see", "had seen; wasn`t seeing"},
        {"think; is thinking", "am thinking; thinks", "am thinking; is thinking", "think; thinks"},
    },
    {  // step 2
        {"went; has been crying", "has gone; has been crying", "went; is crying", "has gone; is crying"},
        {"haven`t finished; work", "haven`t finished; have been working", "hadn`t finished; work",
         "hadn`t finished; have been working"},
        {"have been knowing; have been", "have known; have been", "have been knowing; were", "have known; were"},
        {"am reading; have been reading", "have read; have been reading", "read; have read ",
         "have been reading; have read"},
    },
    {  // step 3
        {"knocks; will get", "knocks; get", "is knocking; will get", "is knocking; get"},
        {"are sleeping; had gone", "are sleeping; went", "sleep; went", "sleep; had gone"},
        {"have finished; give", "have finished; will give", "will have finished; will give",
         "will have finished; give"},
        {"will send; lands", "send; will land", "would send; lands", "will send; will land"},
    },
    {  // step 4
        {"used to be; pulled", "would be; have pulled", "used to be; have pulled", "would be; pulled"},
        {"was starting; missed", "was starting; were missing", "had started; were missing", "had started; missed"},
        {"made; belong", "have made; belong", "made; have belonged", "have made; have belonged"},
        {"had; were going", "were having; were going", "were having; went", "had; went"},
    },
    {  // step 5
        {"am living; will be teaching", "am living; will have been teaching", "have lived; will be teaching",
         "have lived; will have been teaching"},
        {"arrived; had been standing", "had arrived; were standing", "had arrived; had been standing",
         "arrived; were standing"},
        {"will finish; have", "will finish; will have", "will have finished; will have", "will have finished; have"},
        {"will fly; won`t be answering", "will fly; don`t answer", "will be flying; won`t be answering",
         "will be flying; don`t answer"},
    },
};

constexpr std::int32_t kRoad2Right[5][kVariantsPerStep] = {
    {1, 4, 3, 2},  // step 1
    {1, 2, 4, 4},  // step 2
    {3, 2, 2, 1},  // step 3
    {1, 4, 2, 3},  // step 4
    {4, 1, 3, 3},  // step 5
};

constexpr const char* kRoad3Texts[7][kVariantsPerStep] = {
    {  // step 1
        "- Have you ever been to Italy? - Yes, I ____ there two years ago.",
        "- Where`s my tea? - I ____ it. Here you are.",
        "- Is this car new? - No, I ____ it since 2019.",
        "- Is Ann at home? - No, she ____ an hour ago. ",
    },
    {  // step 2
        "- Are you free on Saturday? - No, I ____ my parents. I`ve already got the tickets.",
        "- Look at those black clouds! - Oh no! I ____ wet on the way home.",
        "- Is the exam hard? - No, I think you ____ it easily if you study a little.",
        "- Did Ann come to the party? - No. She promised she ____, but she didn`t.",
    },
    {  // step 3
        "- Anna looks happy. What ____ about right now? - Probably her holiday in Greece.",
        "- Would you like some cheese? - No, thanks. I ____ cheese. I`ve never liked it.",
        "- What time does the play start? - I think it ____ at 8 o`clock.",
        "- Jim got married last month. - Really? I ____ that.",
    },
    {  // step 4
        "- Do you have any hobbies? - Yes, I ____ football twice a week.",
        "- How long ____ Kate? - Since we were at school together.",
        "- Why ___ to the meeting yesterday? - I was ill in bed.",
        "- How long ____ for the bus? - Half an hour, and it still isn`t here.",
    },
    {  // step 5
        "- Why didn`t you answer the phone? - Sorry, I ____ my car when you called.",
        "- Why are you on crutches? - I ____ my leg while I was skiing last month.",
        "- Did you see Kate at the party? - No, by the time I got there, she ____ home.",
        "- Did you get caught in the storm? - Yes, I ____ home when it began, so I had to stop.",
    },
    {  // step 6
        "- Have you eaten anything today? - Yes, I ____ a sandwich at twelve and then went out.",
        "- Can I borrow your car tonight? - Again? You ____ it three times this week!",
        "As a child, I ____ a dog called Max, but now I have a cat.",
        "- What was your grandfather like? - Very kind. Every night he ____ me a story.",
    },
    {  // step 7
        "- Did you find your keys? - Yes, but by the time I found them, I ____ for an hour.",
        "- Can I call you at midnight tonight? - Better not. At midnight I ____.",
        "- Let`s walk to the station. - No, by the time we get there, the train ____.",
        "- Do you still live in London? - Yes, and next June I ____ there for exactly ten years.",
    },
};

constexpr const char* kRoad3Options[7][kVariantsPerStep][4] = {
    {  // step 1
        {"had gone", "have gone", "have been", "went"},
        {"had just made", "am just making", "have just made", "was just making"},
        {"have had", "have", "am having", "have been having"},
        {"had left", "left", "was leaving", "has left"},
    },
    {  // step 2
        {"will visit", "am visiting", "would visit", "visit"},
        {"am going to get", "get", "will be getting", "am getting"},
        {"pass", "would pass", "will pass", "will be passing"},
        {"will come", "had come", "came", "would come"},
    },
    {  // step 3
        {"has she been thinking", "does she think", "is she thinking", "was she thinking"},
        {"am not liking", "don`t like", "haven`t liked", "wasn`t liking"},
        {"has been starting", "starts", "has started", "is starting"},
        {"haven`t known", "didn`t know", "wasn`t knowing", "don`t know "},
    },
    {  // step 4
        {"used to play", "have played", "play", "am playing"},
        {"did you know", "do you know", "have you known", "have you been knowing"},
        {"haven`t you come", "hadn`t you come", "weren`t you coming", "didn`t you come"},
        {"did you wait", "were you waiting", "have you been waiting", "are you waiting"},
    },
    {  // step 5
        {"washed", "have washed", "was washing", "have been washing"},
        {"have broken", "had broken", "was breaking", "broke"},
        {"had gone", "went", "has gone", "goes"},
        {"was driving", "have been driving", "drove", "had driven"},
    },
    {  // step 6
        {"have eaten", "was having", "have had", "had"},
        {"have been borrowing", "have borrowed", "are borrowing", "had borrowed"},
        {"used to have", "would have", "was having", "have had"},
        {"would tell", "had told", "tells", "was telling"},
    },
    {  // step 7
        {"looked", "have looked", "have been looking", "had been looking"},
        {"will be sleeping", "`am sleeping", "sleep", "will sleep"},
        {"will leave", "will have left", "leaves", "is going to leave"},
        {"will live", "have been living", "had lived", "will have lived"},
    },
};

constexpr std::int32_t kRoad3Right[7][kVariantsPerStep] = {
    {4, 3, 1, 2},  // step 1
    {2, 1, 3, 4},  // step 2
    {3, 2, 2, 2},  // step 3
    {3, 3, 4, 3},  // step 4
    {3, 4, 1, 1},  // step 5
    {4, 2, 1, 1},  // step 6
    {4, 1, 2, 4},  // step 7
};

// Steps are the outer index and variants the inner one, as in the source tables. It is a
// std::array because a function cannot return a plain array, and its size() gives the
// static_assert below a step count to compare.
template <int Steps>
using RoadEntries = std::array<std::array<QuestionEntry, kVariantsPerStep>, Steps>;

// Joins one road's three tables into entries once, at compile time, so a lookup hands out a stable pointer.
template <int Steps>
constexpr RoadEntries<Steps> GatherRoad(const char* const (&texts)[Steps][kVariantsPerStep],
                                        const char* const (&options)[Steps][kVariantsPerStep][4],
                                        const std::int32_t (&right)[Steps][kVariantsPerStep]) {
  // The braces start each entry with null pointers and 0, since a constexpr function before C++20
  // may not leave a local uninitialised. The loops then overwrite all of them.
  RoadEntries<Steps> entries{};
  for (int step = 0; step < Steps; ++step) {
    for (int variant = 0; variant < kVariantsPerStep; ++variant) {
      const auto& o = options[step][variant];
      // The four options are listed singly because a plain array cannot initialise a std::array as
      // a whole. Only pointers are copied, not the characters. The indices are 0-based here while
      // the answer stays 1-based: road 1 at [0][0] gets CorrectOption 2.
      entries[step][variant] = {texts[step][variant], {o[0], o[1], o[2], o[3]}, right[step][variant]};
    }
  }
  return entries;
}

// Steps is deduced from all three arguments, so tables of one road that disagree on the number of
// steps do not compile.
constexpr auto kRoad1 = GatherRoad(kRoad1Texts, kRoad1Options, kRoad1Right);
constexpr auto kRoad2 = GatherRoad(kRoad2Texts, kRoad2Options, kRoad2Right);
constexpr auto kRoad3 = GatherRoad(kRoad3Texts, kRoad3Options, kRoad3Right);

// Ties the tables to the step counts of 3, 5 and 7 in core/Roads.h. LookupEntry uses StepsOfRoad
// as its upper bound, so a count larger than the table would let it index past the end.
static_assert(kRoad1.size() == StepsOfRoad(1) && kRoad2.size() == StepsOfRoad(2) && kRoad3.size() == StepsOfRoad(3));

}  // namespace

const QuestionEntry* LookupEntry(int road, int step, int variant) {
  // This must come before the indexing, which checks nothing itself: step 0 would become index -1.
  // For a road outside 1..3 StepsOfRoad gives 0, so no step can pass and (4, 1, 1) ends here. Road
  // 1 with step 4, the number TreasureLeg(1) returns, also gives nullptr, because 4 is above its 3
  // steps.
  if (step < 1 || step > StepsOfRoad(road) || variant < 1 || variant > kVariantsPerStep) return nullptr;
  switch (road) {
    case 1: return &kRoad1[step - 1][variant - 1];
    // For example (2, 5, 1) reads kRoad2[4][0], the sentence about the grandparents, whose
    // CorrectOption is 4.
    case 2: return &kRoad2[step - 1][variant - 1];
    case 3: return &kRoad3[step - 1][variant - 1];
    // Catches a road that passes the check but has no case: raising kRoadCount to 4 would make
    // StepsOfRoad(4) 9, and lookups on that road would give nullptr until its table and case
    // exist.
    default: return nullptr;
  }
}

}  // namespace game
