#include "core/QuestionBank.h"

#include "core/Roads.h"

namespace game {

namespace {

// Each road keeps three parallel tables indexed [step - 1][variant - 1]: texts, options, right-option numbers.

constexpr const char* kRoad1Texts[3][kVariantsPerStep] = {
    {  // step 1
        "I ____ for this company since 2015. Before that, I ____ in a bank for six years. Next month I ____ my own business.",
        "Ann ____ four cups of coffee today, and it is only ten o`clock. She ____ the first one at six, and now she ____ another.",
        "-What ____? -Nothing. I ____ my lunch.",
        "Look at those dark clouds! It ____ any minute. Luckily, I ____ my umbrella with me this morning, so we ____ wet.",
    },
    {  // step 2
        "By the time we ____ at the station, the train ____. We ____ for the next one for over an hour.",
        "Sue ____ English for three years now. She ____ a lot of progress since she ____ to London last September, and next summer she ____ an important exam at the local university.",
        "While I ____ along the beach, I ____ an old bottle in the sand. Somebody ____ a message inside it.",
        "Our guests ____ at six, so I ____ the cake now. My husband ____ the flowers already.",
    },
    {  // step 3
        "When Mary ____ the letter, she ____ to cry.She ____ from her brother for years.",
        "I ____ you tomorrow as soon as I ____ home. By then I ____ the report.",
        "This time next week we ____ on a beach in Spain. We ____ for this holiday since January, and we ____ the hotel already.",
        "Suddenly, he ____ a noise, then he ____ two bright lights on the road ahead. A car ____ towards him.",
    },
};

constexpr const char* kRoad1Options[3][kVariantsPerStep][4] = {
    {  // step 1
        {"work; have worked; will have started", "have been working; worked; am starting",
         "have been working; have worked; start", "worked; was working; have started"},
        {"drinks; drank; is making", "has drunk; had drunk; is making", "has drunk; drank; makes",
         "has drunk; drank; is making"},
        {"are you doing; have just finished", "do you do; `am just finishing",
         "have you been done; have just been finishing", "are you doing; just finish"},
        {"rains; have taken; don`t get", "will have rained; was taking; aren`t getting",
         "is going to rain; took; won`t get", "is raining; had taken; haven`t got"},
    },
    {  // step 2
        {"arrived; has left; are waiting", "had arrived; left; have waited",
         "arrive; had left; wait", "arrived; had left; waited"},
        {"is learning; made; has moved; takes", "has been learning; has made; moved; is going to take",
         "learned; has been making; had been moving; would have taken", "has learnt; is making; was moving; has taken"},
        {"was walking; found; had put", "walked; was finding; puts",
         "have walked; had found; has put", "was walking; have found; was putting"},
        {"arrive; bake; bought", "have arrived; baked; is buying",
         "are arriving; am baking; has bought", "arrived; was baking; had bought"},
    },
    {  // step 3
        {"was opening; has begun; didn`t hear", "opened; began; hadn`t heard",
         "has opened; begins; hasn`t heard", "opened; was beginning; doesn`t hear"},
        {"will call; get; will have finished", "call; will get; finish",
         "am calling; will have got; have finished", "will call; will get; will finish"},
        {"are lying; saved; booked", "will lie; are saving; had booked",
         "will have lain; save; will book", "will be lying; have been saving; have booked"},
        {"hears; has seen; headed", "is hearing; had seen; had headed",
         "heard; saw; was heading", "was hearing; was seeing; has headed"},
    },
};

constexpr std::int32_t kRoad1Right[3][kVariantsPerStep] = {
    {2, 4, 1, 3},  // step 1
    {4, 2, 1, 3},  // step 2
    {2, 1, 4, 3},  // step 3
};

constexpr const char* kRoad2Texts[5][kVariantsPerStep] = {
    {  // step 1
        "She ____ her keys, so now she ____ for them all over the house.",
        "When the lights ____ out, we ____ dinner.",
        "Water ____ at 100 degrees Celsius, and it ____ at zero.",
        "I ____ this novel for two weeks, but I ____ only half of it so far.",
    },
    {  // step 2
        "This time yesterday we ____ over the mountains, and the children ____ out of the window.",
        "By the end of this month, my parents ____ married for thirty years, and they ____ a big party for all of their dear friends.",
        "She ____ all morning, so her eyes ____ red.",
        "I ____ you a postcard as soon as we ____ in Rome.",
    },
    {  // step 3
        "Listen! Somebody ____ at the door. I ____ it.",
        "The last bus ____ at midnight, and I ____ it if I don`t hurry.",
        "We ____ each other since we ____ at school.",
        "When we got to the cinema, the film ____ already, so we ____ the beginning.",
    },
    {  // step 4
        "I ____ in this town all my life, and I ____ to leave it.",
        "How long ____ you ____ English before you moved to Canada?",
        "We moved here in December.I ____ a lot of new friends since then, and I ____ this place.",
        "We ____ the roof by the time you ____ back from your trip.",
    },
    {  // step 5
        "Every summer my grandparents ____ to the seaside, but this year they ____ at home.",
        "This is the first time I ____ in Scotland, and I ____ it already.",
        "Please be quiet! The children ____. They ____ to bed an hour ago.",
        "I ____ my homework yet, so I can`t go out.I ____ on it all evening.",
    },
};

constexpr const char* kRoad2Options[5][kVariantsPerStep][4] = {
    {  // step 1
        {"lost; looks", "has lost; is looking", "is losing; has looked", "had lost; will have looked"},
        {"went; were having", "were going; had", "have gone; have had", "go; had been having"},
        {"is boiling; is freezing", "has boiled; has frozen", "boiled; will freeze", "boils; freezes"},
        {"`am reading; have read", "have read; am reading", "have been reading; have read", "read; had read"},
    },
    {  // step 2
        {"flew; have looked", "have been flying; looked", "had flown; are looking", "were flying; were looking"},
        {"will have been; are having", "are; are having", "have been; are going to have", "will have been; have had"},
        {"is crying; are", "has been crying; are", "cried; have been", "has been crying; were"},
        {"send; will arrive", "`am sending; will arrive", "will send; arrive", "will have sent; are arriving"},
    },
    {  // step 3
        {"knocks; will get", "is knocking; get", "has knocked; will have got", "is knocking; will get"},
        {"leaves; will miss", "is leaving; miss ", "will have left; am missing", "has left; missed"},
        {"know; have been", "knew; had been", "have known; were", "have been knowing; are"},
        {"has started; missed", "had started; missed", "started; have missed", "was starting; had missed"},
    },
    {  // step 4
        {"live; am not wanting", "lived; haven`t wanted", "am living; didn`t want", "have lived; don`t want"},
        {"had; been studying", "have; been studying", "do; study", "are; studying"},
        {"made; am loving", "have made; love", "make; have loved", "had made; was loving"},
        {"repair; will come", "are repairing; came", "will have repaired; come", "will have been repairing; will come"},
    },
    {  // step 5
        {"are going; stay", "were going; have stayed", "have gone; will have stayed", "go; are staying"},
        {"have been; love", "am; love", "had been; love", "have been; loved"},
        {"sleep; have gone", "have slept; go", "are sleeping; went", "were sleeping; had gone"},
        {"didn`t do; work", "haven`t done; have been working", "don`t do; worked", "hadn`t done; was working"},
    },
};

constexpr std::int32_t kRoad2Right[5][kVariantsPerStep] = {
    {2, 1, 4, 3},  // step 1
    {4, 1, 2, 3},  // step 2
    {4, 1, 3, 2},  // step 3
    {4, 1, 2, 3},  // step 4
    {4, 1, 3, 2},  // step 5
};

constexpr const char* kRoad3Texts[7][kVariantsPerStep] = {
    {  // step 1
        "- Why are you so tired? - I ____ in the garden all morning.",
        "- Where is Tom? - He ____ to the shop. He will be back soon.",
        "- Can you help me? - Sorry, I ____ dinner right now.",
        "- Is Ann at home? - No, she ____ an hour ago. ",
    },
    {  // step 2
        "- What are your plans for tonight? - I ____ my grandmother.",
        "- Oh no, I have left my wallet at home! - Don`t worry, I ____ for you.",
        "- Can we go out now? - Not yet. Let`s wait until the rain ____.",
        "- Did Ann come to the party? - No. She promised she ____, but she didn`t.",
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
        "- Are you free on Sunday mornings? - No, I usually ___ football with friends.",
        "- Why ____ to the meeting yesterday? - I was ill.",
    },
    {  // step 5
        "- Why didn`t you answer the phone? - Sorry, I ____ a bath.",
        "- Is Peter still at work? - Yes, he usually ____ work at six.",
        "As a child, I ____ a dog called Rex, but now I have a cat.",
        "- Can you lend me that book? - Sure, I`ll give it to you as soon as I ____ it.",
    },
    {  // step 6
        "- How long have you known your wife? - We ____ at university twelve years ago.",
        "- Have you seen Anna this week? - Yes, I ____ her on Monday.",
        "- Have you ever eaten sushi? - Yes, I ____ it in Tokyo last year.",
        "- Have you eaten anything today? - Yes, I ____ a sandwich at twelve.",
    },
    {  // step 7
        "- Why is Anna crying? - She ____ her exam.",
        "- Was the concert good? - Yes, but it ____ an hour late.",
        "- Can I phone you at midnight? - Better not. At midnight I ____.",
        "- Do you still live in London? - Yes, and next June I ____ there for exactly ten years.",
    },
};

constexpr const char* kRoad3Options[7][kVariantsPerStep][4] = {
    {  // step 1
        {"`am working", "had been working", "have been working", "will be working"},
        {"has gone", "has been", "goes", "had gone"},
        {"cook", "am cooking", "have cooked", "was cooking"},
        {"has left", "leaves", "was leaving", "left"},
    },
    {  // step 2
        {"visit", "have visited", "am visiting", "had visited"},
        {"pay", "will pay", "will have paid", "had paid"},
        {"stops", "will stop", "is stopping", "stopped"},
        {"will come", "comes", "is coming", "would come"},
    },
    {  // step 3
        {"see", "had seen", "was seeing", "have seen"},
        {"was going to call", "am going to call", "will call", "was calling"},
        {"has been starting", "starts", "has started", "is starting"},
        {"don`t know", "haven`t known", "didn`t know", "am not knowing"},
    },
    {  // step 4
        {"are you waiting", "have you been waiting", "were you waiting", "had you been waiting"},
        {"have you bought", "do you buy", "had you bought", "did you buy"},
        {"play", "am playing", "have played", "played"},
        {"haven`t you come", "don`t you come", "didn`t you come", "hadn`t you come"},
    },
    {  // step 5
        {"have", "was having", "have had", "am having"},
        {"is finishing", "has finished", "finished", "finishes"},
        {"used to have", "would have", "was having", "have had"},
        {"will finish", "am finishing", "finish", "finished"},
    },
    {  // step 6
        {"have met", "met", "had met", "were meeting"},
        {"have seen", "had seen", "was seeing ", "saw"},
        {"ate", "have eaten", "eat", "had been eating"},
        {"have had", "am having", "had", "had had"},
    },
    {  // step 7
        {"fails", "is failing", "had failed", "has failed"},
        {"started", "has started", "starts", "had been starting"},
        {"will sleep", "will be sleeping", "am sleeping", "will have slept"},
        {"will live", "have been living", "will have lived", "had lived"},
    },
};

constexpr std::int32_t kRoad3Right[7][kVariantsPerStep] = {
    {3, 1, 2, 4},  // step 1
    {3, 2, 1, 4},  // step 2
    {4, 1, 2, 3},  // step 3
    {2, 4, 1, 3},  // step 4
    {2, 4, 1, 3},  // step 5
    {2, 4, 1, 3},  // step 6
    {4, 1, 2, 3},  // step 7
};

template <int Steps>
using RoadEntries = std::array<std::array<QuestionEntry, kVariantsPerStep>, Steps>;

// Joins one road's three tables into entries once, at compile time, so a lookup hands out a stable pointer.
template <int Steps>
constexpr RoadEntries<Steps> GatherRoad(const char* const (&texts)[Steps][kVariantsPerStep],
                                        const char* const (&options)[Steps][kVariantsPerStep][4],
                                        const std::int32_t (&right)[Steps][kVariantsPerStep]) {
  RoadEntries<Steps> entries{};
  for (int step = 0; step < Steps; ++step) {
    for (int variant = 0; variant < kVariantsPerStep; ++variant) {
      const auto& o = options[step][variant];
      entries[step][variant] = {texts[step][variant], {o[0], o[1], o[2], o[3]}, right[step][variant]};
    }
  }
  return entries;
}

constexpr auto kRoad1 = GatherRoad(kRoad1Texts, kRoad1Options, kRoad1Right);
constexpr auto kRoad2 = GatherRoad(kRoad2Texts, kRoad2Options, kRoad2Right);
constexpr auto kRoad3 = GatherRoad(kRoad3Texts, kRoad3Options, kRoad3Right);

static_assert(kRoad1.size() == StepsOfRoad(1) && kRoad2.size() == StepsOfRoad(2) && kRoad3.size() == StepsOfRoad(3));

}  // namespace

const QuestionEntry* LookupEntry(int road, int step, int variant) {
  if (step < 1 || step > StepsOfRoad(road) || variant < 1 || variant > kVariantsPerStep) return nullptr;
  switch (road) {
    case 1: return &kRoad1[step - 1][variant - 1];
    case 2: return &kRoad2[step - 1][variant - 1];
    case 3: return &kRoad3[step - 1][variant - 1];
    default: return nullptr;
  }
}

}  // namespace game
