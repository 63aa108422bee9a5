#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/QuestionBank.h"
#include "tests/core/OptionText.h"

namespace game {

// The chance that a student gives each of options 1..4; the right option's share is what the student scores.
using Chances = std::array<double, 4>;
using OptionScores = std::array<int, 4>;

// The fill-ins of each option, indexed [option][gap].
inline std::array<std::vector<std::string>, 4> FillInTable(const std::array<const char*, 4>& options) {
  std::array<std::vector<std::string>, 4> fillIns;
  for (int o = 0; o < 4; ++o) fillIns[o] = FillInsOf(Shown(options[o]));
  return fillIns;
}

// A learner who picks, gap by gap, the fill-in most options share lands on the option that scores highest here.
inline OptionScores SharedFillIns(const std::array<const char*, 4>& options) {
  const auto fillIns = FillInTable(options);
  OptionScores shared{};
  for (int o = 0; o < 4; ++o) {
    for (int other = 0; other < 4; ++other) {
      if (other == o) continue;
      for (std::size_t gap = 0; gap < std::min(fillIns[o].size(), fillIns[other].size()); ++gap) {
        if (fillIns[o][gap] == fillIns[other][gap]) ++shared[o];
      }
    }
  }
  return shared;
}

// A student unsure between options of the same score picks one of them at random.
template <typename Score>
Chances Favourite(const std::array<Score, 4>& scores) {
  const Score top = *std::max_element(scores.begin(), scores.end());
  // Chances that are sums of the same fractions in another order count as equal.
  const auto isTop = [&](Score s) { return static_cast<double>(top - s) < 1e-9; };
  const auto tied = static_cast<double>(std::count_if(scores.begin(), scores.end(), isTop));
  Chances chances{};
  for (int o = 0; o < 4; ++o) chances[o] = isTop(scores[o]) ? 1.0 / tied : 0.0;
  return chances;
}

template <typename Score>
Chances Least(std::array<Score, 4> scores) {
  for (Score& s : scores) s = -s;
  return Favourite(scores);
}

namespace guessing {

// For each option, the gaps whose fill-in stands in the most (or the fewest) options of that gap.
inline OptionScores GapAgreement(const QuestionEntry& e, bool most) {
  const auto fillIns = FillInTable(e.Options);
  OptionScores agreement{};
  for (std::size_t gap = 0; gap < fillIns[0].size(); ++gap) {
    std::array<int, 4> count{};
    for (int o = 0; o < 4; ++o) {
      for (int other = 0; other < 4; ++other)
        count[o] += gap < fillIns[other].size() && fillIns[other][gap] == fillIns[o][gap];
    }
    const int wanted =
        most ? *std::max_element(count.begin(), count.end()) : *std::min_element(count.begin(), count.end());
    for (int o = 0; o < 4; ++o) agreement[o] += count[o] == wanted;
  }
  return agreement;
}

// Words an option has in common with each of the other three, a word counted as often as both hold it.
inline OptionScores SharedWords(const QuestionEntry& e) {
  std::array<std::map<std::string, int>, 4> words;
  for (int o = 0; o < 4; ++o) {
    for (const std::string& w : WordsOf(Shown(e.Options[o]))) ++words[o][w];
  }
  OptionScores shared{};
  for (int o = 0; o < 4; ++o) {
    for (int other = 0; other < 4; ++other) {
      if (other == o) continue;
      for (const auto& [word, times] : words[o]) {
        const auto found = words[other].find(word);
        if (found != words[other].end()) shared[o] += std::min(times, found->second);
      }
    }
  }
  return shared;
}

inline OptionScores Lengths(const QuestionEntry& e) {
  OptionScores lengths{};
  for (int o = 0; o < 4; ++o) lengths[o] = static_cast<int>(Shown(e.Options[o]).size());
  return lengths;
}

inline OptionScores WordCounts(const QuestionEntry& e) {
  OptionScores counts{};
  for (int o = 0; o < 4; ++o) counts[o] = static_cast<int>(WordsOf(e.Options[o]).size());
  return counts;
}

// The words of an option that the text around the gaps already holds.
inline OptionScores Echoes(const QuestionEntry& e) {
  const std::vector<std::string> textWords = WordsOf(e.Text);
  const std::set<std::string> text(textWords.begin(), textWords.end());
  OptionScores echoes{};
  for (int o = 0; o < 4; ++o) {
    for (const std::string& w : WordsOf(e.Options[o])) echoes[o] += text.count(w) > 0 ? 1 : 0;
  }
  return echoes;
}

// The options ranked by a score, equal scores in every order alike; the two in the middle are kept.
inline Chances Middle(const OptionScores& scores) {
  std::array<int, 4> order{0, 1, 2, 3};
  Chances kept{};
  int rankings = 0;
  do {
    if (!std::is_sorted(order.begin(), order.end(), [&](int a, int b) { return scores[a] < scores[b]; })) continue;
    ++rankings;
    kept[order[1]] += 0.5;
    kept[order[2]] += 0.5;
  } while (std::next_permutation(order.begin(), order.end()));
  for (double& k : kept) k /= rankings;
  return kept;
}

// Forms a learner is warned never to write: the odd "`am" and the -ing of a verb of state.
inline bool LooksWrong(std::string_view option) {
  static const std::set<std::string> stativeIng = {
      "knowing",    "wanting",   "liking",      "loving",      "hating",    "believing", "understanding",
      "preferring", "owning",    "belonging",   "seeming",     "needing",   "meaning",   "remembering",
      "realising",  "realizing", "recognising", "recognizing", "supposing", "wishing",   "containing",
      "consisting", "deserving", "possessing",  "depending",   "hearing",   "seeing"};
  for (const std::string& f : FillInsOf(option)) {
    if (f.rfind("`am", 0) == 0) return true;
  }
  for (const std::string& w : WordsOf(option)) {
    if (stativeIng.count(w) > 0) return true;
  }
  return false;
}

inline Chances StrikeOutWrongLooking(const QuestionEntry& e) {
  OptionScores kept{};
  for (int o = 0; o < 4; ++o) kept[o] = LooksWrong(e.Options[o]) ? 0 : 1;
  return Favourite(kept);
}

template <int Number>
Chances Position(const QuestionEntry&) {
  Chances chances{};
  chances[Number - 1] = 1.0;
  return chances;
}

}  // namespace guessing

// A way to choose an option without knowing the tenses, as a test-wise student plays it.
struct GuessingStrategy {
  std::string name;
  std::function<Chances(const QuestionEntry&)> choose;
};

inline std::vector<GuessingStrategy> GuessingStrategies() {
  using guessing::Lengths;
  std::vector<GuessingStrategy> strategies = {
      {"the majority fill-in of each gap",
       [](const QuestionEntry& e) { return Favourite(guessing::GapAgreement(e, true)); }},
      {"the minority fill-in of each gap",
       [](const QuestionEntry& e) { return Favourite(guessing::GapAgreement(e, false)); }},
      {"the most fill-ins shared", [](const QuestionEntry& e) { return Favourite(SharedFillIns(e.Options)); }},
      {"the fewest fill-ins shared", [](const QuestionEntry& e) { return Least(SharedFillIns(e.Options)); }},
      {"the most words shared with the others",
       [](const QuestionEntry& e) { return Favourite(guessing::SharedWords(e)); }},
      {"the fewest words shared with the others",
       [](const QuestionEntry& e) { return Least(guessing::SharedWords(e)); }},
      {"the longest", [](const QuestionEntry& e) { return Favourite(Lengths(e)); }},
      {"the shortest", [](const QuestionEntry& e) { return Least(Lengths(e)); }},
      {"the middle length", [](const QuestionEntry& e) { return guessing::Middle(Lengths(e)); }},
      {"the middle number of words", [](const QuestionEntry& e) { return guessing::Middle(guessing::WordCounts(e)); }},
      {"the middle in words shared", [](const QuestionEntry& e) { return guessing::Middle(guessing::SharedWords(e)); }},
      {"the most words", [](const QuestionEntry& e) { return Favourite(guessing::WordCounts(e)); }},
      {"the fewest words", [](const QuestionEntry& e) { return Least(guessing::WordCounts(e)); }},
      {"the most words of the text echoed", [](const QuestionEntry& e) { return Favourite(guessing::Echoes(e)); }},
      {"the fewest words of the text echoed", [](const QuestionEntry& e) { return Least(guessing::Echoes(e)); }},
      {"option 1", guessing::Position<1>},
      {"option 2", guessing::Position<2>},
      {"option 3", guessing::Position<3>},
      {"option 4", guessing::Position<4>},
  };
  // What a strategy never points at is a cue as well: the student strikes out what it favours and guesses among the
  // options it favours least.
  const std::size_t readOneWay = strategies.size();
  for (std::size_t i = 0; i < readOneWay; ++i) {
    strategies.push_back({"not " + strategies[i].name,
                          [choose = strategies[i].choose](const QuestionEntry& e) { return Least(choose(e)); }});
  }
  strategies.push_back({"`am and stative -ing struck out", guessing::StrikeOutWrongLooking});
  return strategies;
}

}  // namespace game
