/*
 * Holds the exercise sentences of the game's three roads and finds one by road, step and variant.
 * The tables keep texts, options and answers apart; GatherRoad pairs them by position into
 * QuestionEntry arrays during compilation, and LookupEntry checks its 1-based numbers before
 * pointing into one of those arrays. The data is constant, so lookups need no set-up call and the
 * pointers stay valid for the whole run. Only position ties a text to its options and answer, so
 * moving a question means moving it in three tables.
 */
#include "core/QuestionBank.h"

#include "core/Roads.h"

namespace game {

namespace {

// Each road keeps three parallel tables indexed [step - 1][variant - 1]: texts, options, right-option numbers.

constexpr const char* kRoad1Texts[3][kVariantsPerStep] = {
    {  // step 1
        "I ____ for this company since 2015. Before that, I ____ in a bank for six years. At the moment I ____ Spanish for a new project in Madrid.",
        "Sorry, Mark can`t come to the phone. He ____ a shower. He ____ a bad cold, and he ____ to stay at home today.",
        "-What ____? -Nothing. I ____ my lunch.",
        "My brother ____ my things without asking. Last week he ____ my bike, and right now he ____ my laptop.",
    },
    {  // step 2
        "By the time we ____ at the station, the last train ____. It was too late to find a taxi, so we ____ the night in a small hotel.",
        "When I was little, my grandfather ____ me fishing every Sunday. He ____ quiet spots far from the village, and I ____ those mornings. I ____ since he moved away to the coast.",
        "It ____ hard when I left the office. I ____ for a taxi when suddenly I ____ somebody call my name.",
        "I ____ Tom at the station yesterday. I ____ him for years, so at first I ____ who he was.",
    },
    {  // step 3
        "We ____ the kitchen this weekend, so we bought some paint yesterday. If you want to help, I ____ you an old shirt, because this paint ____ off clothes.",
        "I ____ you tomorrow as soon as I ____ home. By then I ____ the report already.",
        "This time next week we ____ on a beach in Spain. We ____ for this holiday since January, and we ____ the hotel already.",
        "Suddenly, he ____ a noise, then he ____ two bright lights on the road ahead. A car ____ towards him.",
    },
};

// Semicolons separate the forms for a sentence's blanks, left to right, so an option has as many
// parts as its text has blanks, two to four on this road. Step 1 variant 1 has three blanks, and
// its option 2 supplies "have been working", "worked" and "am learning" in that order. Nothing
// here splits the string or checks the count, so a text that gains a blank needs a new part in all
// four options.
constexpr const char* kRoad1Options[3][kVariantsPerStep][4] = {
    {  // step 1
        {"work; have worked; learn", "have been working; worked; am learning",
         "work; worked; am learning", "have been working; have worked; learn"},
        {"has; is having; wants", "is having; has; is wanting",
         "has; is having; is wanting", "is having; has; wants"},
        {"are you doing; have just finished", "do you do; `am just finishing",
         "have you been done; have just been finishing", "are you doing; just finish"},
        {"was always taking; took; is using", "is always taking; has taken; uses",
         "is always taking; took; is using", "was always taking; has taken; uses"},
    },
    {  // step 2
        {"had arrived; left; had spent", "arrived; left; spent",
         "arrived; had left; spent", "had arrived; had left; had spent"},
        {"would take; preferred; loved; haven`t been fishing",
         "was taking; preferred; loved; haven`t been fishing",
         "was taking; was preferring; would love; hadn`t been fishing",
         "would take; was preferring; would love; hadn`t been fishing"},
        {"was raining; waited; heard", "rained; was waiting; was hearing",
         "rained; waited; was hearing", "was raining; was waiting; heard"},
        {"had met; haven`t seen; wasn`t knowing", "met; hadn`t seen; didn`t know",
         "met; haven`t seen; didn`t know", "had met; hadn`t seen; wasn`t knowing"},
    },
    {  // step 3
        {"paint; will find; is never coming", "paint; am going to find; is never coming",
         "are going to paint; am going to find; never comes", "are going to paint; will find; never comes"},
        {"call; will get; will finish", "will call; get; will have finished",
         "call; will get; will have finished", "will call; get; will finish"},
        {"will be lying; have been saving; have booked", "will be lying; had been saving; had booked",
         "will lie; are saving; had booked", "will lie; have been saving; have booked"},
        {"hears; has seen; headed", "is hearing; had seen; had headed",
         "heard; saw; was heading", "was hearing; was seeing; has headed"},
    },
};

// The numbers count from 1, so the matching index in Options is one lower: step 2 variant 3 holds
// 4, which is Options[3], "was raining; was waiting; heard". Reordering a question's options means
// changing its number here too, and the compiler cannot notice a mismatch.
constexpr std::int32_t kRoad1Right[3][kVariantsPerStep] = {
    {2, 4, 1, 3},  // step 1
    {3, 1, 4, 2},  // step 2
    {4, 2, 1, 3},  // step 3
};

// The step count is written out, so a sixth row would not compile. A forgotten row would compile
// and leave null pointers in its place, because the static_assert below sees the declared size and
// not how many rows are filled.
constexpr const char* kRoad2Texts[5][kVariantsPerStep] = {
    {  // step 1
        "Excuse me, I ____ for the bus station, but I ____ which way to go.",
        "We ____ dinner when the lights suddenly ____ out, so we finished it by candlelight.",
        "I ____ of selling my car, but my wife ____ it`s a bad idea.",
        "I ____ this novel for two weeks, but I ____ only half of it so far.",
    },
    {  // step 2
        "This time yesterday we ____ over the mountains, and the children ____ to sit still.",
        "Next month I ____ at this school for twenty years, but I ____ to retire yet, because I still love my work with the children.",
        "When I was at school, my mother ____ me up at seven every morning, but I ____ getting up early.",
        "She ____ all morning, so her eyes ____ red.",
    },
    {  // step 3
        "Somebody ____ at the door. Stay there, I ____ it.",
        "By the time I ____ to the party, most of the guests ____ home.",
        "We ____ each other since we ____ six years old.",
        "When we got to the stadium, the match ____, so we ____ the first goal.",
    },
    {  // step 4
        "There ____ an old cinema near our house, but they ____ it down last year.",
        "Call me after six, because by then I ____ my meeting and I ____ more time.",
        "We moved here in December.I ____ a lot of new friends since then, and now I ____ to a local football club.",
        "I ____ in this town all my life, and I ____ it to any big city.",
    },
    {  // step 5
        "Every summer my grandparents ____ to the seaside, but this year they ____ at home.",
        "When the taxi finally ____, we ____ in the rain for forty minutes.",
        "Please be quiet! The children ____. They ____ to bed an hour ago.",
        "I ____ my homework yet, so I can`t go out.I ____ on it all evening.",
    },
};

// Each sentence on this road has two blanks, so each option is a pair. Many questions cross two
// forms for the first blank with two for the second: step 3 variant 3 combines "know" or "have
// known" with "have been" or "were". Changing one form there means changing it in two options.
constexpr const char* kRoad2Options[5][kVariantsPerStep][4] = {
    {  // step 1
        {"look; don`t know", "am looking; am not knowing", "am looking; don`t know", "look; am not knowing"},
        {"were having; went", "had; were going", "were having; were going", "had; went"},
        {"think; is thinking", "am thinking; is thinking", "think; thinks", "am thinking; thinks"},
        {"`am reading; have been reading", "have been reading; have read",
         "have read; have been reading", "read; have read"},
    },
    {  // step 2
        {"flew; didn`t want", "were flying; didn`t want", "were flying; weren`t wanting", "flew; weren`t wanting"},
        {"have been teaching; am not wanting", "`am teaching; am not wanting",
         "will be teaching; don`t want", "will have been teaching; don`t want"},
        {"would wake; hated", "was waking; hated", "would wake; would hate", "was waking; would hate"},
        {"is crying; are", "has been crying; were", "has been crying; are", "is crying; were"},
    },
    {  // step 3
        {"is knocking; will get", "knocks; am going to get", "is knocking; am going to get", "knocks; will get"},
        {"had got; went", "got; had gone", "was getting; had gone", "got; went "},
        {"know; have been", "have known; have been", "have known; were", "know; were"},
        {"started; have missed", "had started; have missed", "started; missed", "had started; missed"},
    },
    {  // step 4
        {"would be; pulled", "used to be; had pulled", "would be; had pulled", "used to be; pulled"},
        {"have finished; will be having", "will have finished; will be having",
         "will have finished; will have", "have finished; will have"},
        {"made; belong", "have made; belong", "have made; am belonging", "made; am belonging"},
        {"have lived; prefer", "am living; am preferring", "am living; prefer", "have lived; am preferring"},
    },
    {  // step 5
        {"are going; stay", "go; stay", "are going; are staying", "go; are staying"},
        {"arrived; had been standing", "had arrived; were standing",
         "arrived; were standing", "had arrived; had been standing"},
        {"sleep; had gone", "are sleeping; had gone", "are sleeping; went", "sleep; went"},
        {"hadn`t finished; work", "haven`t finished; have been working",
         "haven`t finished; work", "hadn`t finished; have been working"},
    },
};

// Each row holds 1 to 4 without a repeat, as in the other two answer tables, so within a step each
// display position is right for exactly one variant. This is a property of the data that nothing
// enforces. Step 5 reads 4, 1, 3, 2: variant 1 is answered by "go; are staying" and variant 4 by
// "haven`t finished; have been working".
constexpr std::int32_t kRoad2Right[5][kVariantsPerStep] = {
    {3, 1, 4, 2},  // step 1
    {2, 4, 1, 3},  // step 2
    {1, 2, 3, 4},  // step 3
    {4, 3, 2, 1},  // step 4
    {4, 1, 3, 2},  // step 5
};

// Each text on this road has a single blank. The words around it decide the answer, so rewording
// them can change which option is right: in step 2 variant 4, "on Monday" calls for "saw" although
// the question before it asks "Have you seen".
constexpr const char* kRoad3Texts[7][kVariantsPerStep] = {
    {  // step 1
        "- Why are you so tired? - I ____ in the garden all morning.",
        "- Where is Tom? - He ____ to the shop. He will be back soon.",
        "- You look happy. What ____ about? - My holiday in Greece.",
        "- Is Ann at home? - No, she ____ an hour ago. ",
    },
    {  // step 2
        "- This bag is so heavy! - Give it to me. I ____ it for you.",
        "- Did Ann come to the party? - No. She promised she ____, but she didn`t.",
        "- Can we go out now? - Not yet. Let`s wait until the rain ____.",
        "- Have you seen Anna this week? - Yes, I ____ her on Monday.",
    },
    {  // step 3
        "- Why are you so excited? - It`s the first time I ____ snow!",
        "- You didn`t call me last night! - Sorry, I ____ you, but I fell asleep.",
        "- What time does the play start? - I think it ____ at 8 o`clock.",
        "- Jim got married last month. - Really? I ____ that.",
    },
    {  // step 4
        "- How long ____ for the bus? - Half an hour, and it still isn`t here.",
        "- When ____ that jacket? - Last week, in the sale.",
        "- Do you have any hobbies? - Yes, I ___ football twice a week.",
        "- Why ____ to the meeting yesterday? - I was ill.",
    },
    {  // step 5
        "- Why didn`t you answer the phone? - Sorry, I ____ the car when you called.",
        "- Did you see Kate at the party? - No, by the time I arrived, she ____ home.",
        "As a child, I ____ a dog called Rex, but now I have a cat.",
        "- Did you get caught in the storm? - Yes, I ____ home when it began, so I had to stop.",
    },
    {  // step 6
        "- How long have you known your wife? - We ____ at university twelve years ago.",
        "- Can I use your car tonight? - Again? You ____ it three times this week!",
        "- What was your grandfather like? - Very kind. Every evening he ____ me a story.",
        "- Have you eaten anything today? - Yes, I ____ a sandwich at twelve and then went out.",
    },
    {  // step 7
        "- Did you find your keys? - Yes, but by the time I found them, I ____ for an hour.",
        "- Can I phone you at midnight? - Better not. At midnight I ____.",
        "- Let`s walk to the station. - No, by the time we get there, the train ____.",
        "- Do you still live in London? - Yes, and next June I ____ there for exactly ten years.",
    },
};

// Mind the commas when editing: C++ joins adjacent string literals, so a comma lost between two
// options would still compile, merge them into one and leave the fourth pointer null.
constexpr const char* kRoad3Options[7][kVariantsPerStep][4] = {
    {  // step 1
        {"`am working", "had been working", "have been working", "work"},
        {"has gone", "has been", "goes", "had gone"},
        {"do you think", "are you thinking", "have you thought", "did you think"},
        {"has left", "was leaving", "had left", "left"},
    },
    {  // step 2
        {"am going to carry", "will carry", "will be carrying", "carry"},
        {"will come", "had come", "came", "would come"},
        {"stops", "will stop", "is stopping", "won`t stop"},
        {"have seen", "had seen", "saw", "was seeing "},
    },
    {  // step 3
        {"see", "had seen", "was seeing", "have seen"},
        {"was going to call", "am going to call", "would call", "was calling"},
        {"has been starting", "starts", "has started", "is starting"},
        {"don`t know", "haven`t known", "didn`t know", "wasn`t knowing"},
    },
    {  // step 4
        {"are you waiting", "have you been waiting", "were you waiting", "had you been waiting"},
        {"have you bought", "do you buy", "had you bought", "did you buy"},
        {"play", "am playing", "used to play", "played"},
        {"haven`t you come", "weren`t you coming", "didn`t you come", "hadn`t you come"},
    },
    {  // step 5
        {"washed", "was washing", "had washed", "have been washing"},
        {"has gone", "went", "had gone", "had been"},
        {"used to have", "would have", "was having", "have had"},
        {"drove", "had driven", "have been driving", "was driving"},
    },
    {  // step 6
        {"have met", "met", "had met", "were meeting"},
        {"have borrowed", "have been borrowing", "are borrowing", "had borrowed"},
        {"was telling", "has told", "had told", "would tell"},
        {"have eaten", "was having", "had", "had eaten"},
    },
    {  // step 7
        {"was looking", "have been looking", "looked", "had been looking"},
        {"will sleep", "will be sleeping", "am sleeping", "will have slept"},
        {"will have left", "has left", "will leave", "had left"},
        {"will live", "have been living", "will have lived", "had lived"},
    },
};

// A row left out here would be filled with 0, which is outside 1..4 and matches no option.
constexpr std::int32_t kRoad3Right[7][kVariantsPerStep] = {
    {3, 1, 2, 4},  // step 1
    {2, 4, 1, 3},  // step 2
    {4, 1, 2, 3},  // step 3
    {2, 4, 1, 3},  // step 4
    {2, 3, 1, 4},  // step 5
    {2, 1, 4, 3},  // step 6
    {4, 2, 1, 3},  // step 7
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
