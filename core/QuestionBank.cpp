#include "core/QuestionBank.h"

#include "core/Roads.h"

namespace game {

namespace {

// Each road keeps three parallel tables indexed [step - 1][variant - 1]: texts, options, right-option numbers.

constexpr const char* kRoad1Texts[3][kVariantsPerStep] = {
    {  // step 1
        "I ____ for this company since 2015. Before that, I ____ in a bank for six years. Next month I ____ my own business.",
        "Tom ____ to Paris three times. His wife, however, ____ never ____ there. She hopes to go next year.",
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
        {"was; had; gone", "has gone; is; being", "went; did; go", "has been; has; been"},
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
        "When the phone ____, I ____ a shower.",
        "Water ____ at 100 degrees Celsius, and it ____ at zero.",
        "I ____ this novel for two weeks, but I ____ only half of it so far.",
    },
    {  // step 2
        "This time yesterday we ____ over the mountains, and the children ____ out of the window.",
        "By the end of this month, my parents ____ married for thirty years, and they ____ a big party for all of their dear friends.",
        "He ____ in the garden all day, so his hands ____ very dirty.",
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
        "I ____ the report by the time the boss ____ back tomorrow.",
    },
    {  // step 5
        "Every summer my grandparents ____ to the seaside, but this year they ____ at home.",
        "Guess what! ____ you ____ the news about our new teacher?",
        "Please be quiet! The children ____. They ____ to bed an hour ago.",
        "I ____ my homework yet, so I can`t go out.I ____ on it all evening.",
    },
};

constexpr const char* kRoad2Options[5][kVariantsPerStep][4] = {
    {  // step 1
        {"lost; looks", "has lost; is looking", "is losing; has looked", "had lost; will have looked"},
        {"rang; was having", "was ringing; had", "has rung; have had", "rings; had been having"},
        {"is boiling; is freezing", "has boiled; has frozen", "boiled; will freeze", "boils; freezes"},
        {"`am reading; have read", "have read; am reading", "have been reading; have read", "read; had read"},
    },
    {  // step 2
        {"flew; have looked", "have been flying; looked", "had flown; are looking", "were flying; were looking"},
        {"will have been; are going to have", "will be; have", "are; will have had", "have been; had"},
        {"works; were", "has been working; are", "is working; have been", "worked; have been"},
        {"send; will arrive", "`am sending; will arrive", "will send; arrive", "will have sent; are arriving"},
    },
    {  // step 3
        {"knocks; am getting", "has knocked; get", "knocked; have got", "is knocking; will get"},
        {"leaves; will miss", "is leaving; miss ", "will have left; am missing", "has left; missed"},
        {"know; have been", "knew; had been", "have known; were", "have been knowing; are"},
        {"has started; missed", "had started; missed", "started; have missed", "was starting; had missed"},
    },
    {  // step 4
        {"live; am not wanting", "lived; haven`t wanted", "am living; didn`t want", "have lived; don`t want"},
        {"had; been studying", "have; been studying", "do; study", "are; studying"},
        {"made; am loving", "have made; love", "make; have loved", "had made; was loving"},
        {"finish; will come", "am finishing; came", "will have finished; comes", "will have been finishing; will come"},
    },
    {  // step 5
        {"are going; stay", "were going; have stayed", "have gone; will have stayed", "go; are staying"},
        {"Have; heard", "Did; heard", "Are; hearing", "Do; hear"},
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
        "- How long have you had this car? - I ____ it for five years.",
        "- What were you doing at ten last night? - I ____ a film.",
    },
    {  // step 3
        "- Why is the grass wet? - It ____ all night.",
        "- Shall we go to the beach tomorrow? - Good idea, but I think it ____ cold.",
        "- What time does the play start? - I think it ____ at 8 o`clock.",
        "- Did you know that Jim got married? - Really? I ____ that.",
    },
    {  // step 4
        "- How long ____ you been waiting? - About twenty minutes.",
        "- When ____ you buy that jacket? - Last week, in the sale.",
        "- What do you usually do at weekends? - I usually ___ football with friends.",
        "- Have you finished the book? - Not yet. I ____ it by Friday.",
    },
    {  // step 5
        "- Why didn`t you answer the phone? - Sorry, I ____ a bath.",
        "- Is Peter still at work? - Yes, he usually ____ work at six.",
        "By the time you read this letter, I ____ the country.",
        "- Why are your hands so dirty? - I ____ the car all afternoon.",
    },
    {  // step 6
        "- Where did you meet your wife? - We ____ at university.",
        "- Is dinner ready? - Not yet, but it ____ in ten minutes.",
        "- Have you ever eaten sushi? - Yes, I ____ it in Tokyo last year.",
        "- ____ you ever been to Japan? - Yes, I went there two years ago.",
    },
    {  // step 7
        "- Why is Anna crying? - She ____ her exam.",
        "- Did the film start on time? - No, it ____ half an hour late.",
        "- Will you be at home at eight? - No, at eight I ____ to the airport.",
        "- Do you still live in London? - Yes, and next June I ____ there for exactly ten years.",
    },
};

constexpr const char* kRoad3Options[7][kVariantsPerStep][4] = {
    {  // step 1
        {"`am working", "work", "have been working", "will be working"},
        {"has gone", "has been", "goes", "had gone"},
        {"cook", "am cooking", "have cooked", "was cooking"},
        {"has left", "leaves", "was leaving", "left"},
    },
    {  // step 2
        {"visit", "have visited", "am visiting", "had visited"},
        {"pay", "will pay", "was paying", "had paid"},
        {"have had", "have", "am having", "had had"},
        {"am watching", "have watched", "watch", "was watching"},
    },
    {  // step 3
        {"is raining", "rains", "will rain", "has been raining"},
        {"will be", "is being", "has been", "was"},
        {"has been starting", "starts", "has started", "is starting"},
        {"don`t know", "haven`t known", "didn`t know", "am not knowing"},
    },
    {  // step 4
        {"are", "have", "do", "were"},
        {"have", "do", "had", "did"},
        {"play", "am playing", "have played", "played"},
        {"finish", "have finished", "will have finished", "had finished"},
    },
    {  // step 5
        {"have", "was having", "have had", "am having"},
        {"is finishing", "has finished", "finished", "finishes"},
        {"will have left", "leave", "had left", "am leaving"},
        {"repair", "will repair", "have been repairing", "had repaired"},
    },
    {  // step 6
        {"have met", "met", "had met", "were meeting"},
        {"is being ", "has been", "was", "will be"},
        {"ate", "have eaten", "eat", "had been eating"},
        {"Did", "Were", "Have", "Are"},
    },
    {  // step 7
        {"fails", "is failing", "had failed", "has failed"},
        {"started", "has started", "starts", "had been starting"},
        {"drive", "will be driving", "have driven", "drove"},
        {"am living", "have lived", "will have been living", "lived"},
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
