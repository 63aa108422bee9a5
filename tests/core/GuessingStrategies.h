#pragma once
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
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

// For each option, the gaps where its fill-in is the one of option number `from`.
inline OptionScores FillInsSharedWith(const std::array<const char*, 4>& options, int from) {
  const auto fillIns = FillInTable(options);
  OptionScores shared{};
  for (int o = 0; o < 4; ++o) {
    for (std::size_t gap = 0; gap < std::min(fillIns[o].size(), fillIns[from].size()); ++gap) {
      shared[o] += fillIns[o][gap] == fillIns[from][gap] ? 1 : 0;
    }
  }
  return shared;
}

// What each option has in common with each of the other three, summed.
inline OptionScores SharedWithTheOthers(const std::function<OptionScores(int from)>& sharedWith) {
  OptionScores shared{};
  for (int from = 0; from < 4; ++from) {
    const OptionScores withFrom = sharedWith(from);
    for (int o = 0; o < 4; ++o) shared[o] += o == from ? 0 : withFrom[o];
  }
  return shared;
}

// A learner who picks, gap by gap, the fill-in most options share lands on the option that scores highest here.
inline OptionScores SharedFillIns(const std::array<const char*, 4>& options) {
  return SharedWithTheOthers([&options](int from) { return FillInsSharedWith(options, from); });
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

// The words each option has in common with option number `from`, each counted as often as both hold it.
inline OptionScores WordsSharedWith(const QuestionEntry& e, int from) {
  std::array<std::map<std::string, int>, 4> words;
  for (int o = 0; o < 4; ++o) {
    for (const std::string& w : WordsOf(Shown(e.Options[o]))) ++words[o][w];
  }
  OptionScores shared{};
  for (int o = 0; o < 4; ++o) {
    for (const auto& [word, times] : words[o]) {
      const auto found = words[from].find(word);
      if (found != words[from].end()) shared[o] += std::min(times, found->second);
    }
  }
  return shared;
}

inline OptionScores SharedWords(const QuestionEntry& e) {
  return SharedWithTheOthers([&e](int from) { return WordsSharedWith(e, from); });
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

// The size, in letters or in words, of each option's first (or last) fill-in.
inline OptionScores FillInSizes(const QuestionEntry& e, bool last, bool inWords) {
  OptionScores sizes{};
  for (int o = 0; o < 4; ++o) {
    const std::vector<std::string> fillIns = FillInsOf(Shown(e.Options[o]));
    const std::string& f = last ? fillIns.back() : fillIns.front();
    sizes[o] = static_cast<int>(inWords ? WordsOf(f).size() : f.size());
  }
  return sizes;
}

// How much longer an option's first fill-in is than its last: a background form before the short event it frames
// makes the right option long at the front and short at the back.
inline OptionScores FirstAgainstLast(const QuestionEntry& e, bool inWords) {
  const OptionScores first = FillInSizes(e, false, inWords), last = FillInSizes(e, true, inWords);
  OptionScores difference{};
  for (int o = 0; o < 4; ++o) difference[o] = first[o] - last[o];
  return difference;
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

// The options ranked by a score, highest first, equal scores in every order alike; those at the given ranks (0 for
// the highest) are kept, each rank's share split evenly.
inline Chances Ranked(const OptionScores& scores, std::initializer_list<int> ranks) {
  std::array<int, 4> order{0, 1, 2, 3};
  Chances kept{};
  int rankings = 0;
  do {
    if (!std::is_sorted(order.begin(), order.end(), [&](int a, int b) { return scores[a] > scores[b]; })) continue;
    ++rankings;
    for (int rank : ranks) kept[order[rank]] += 1.0 / static_cast<double>(ranks.size());
  } while (std::next_permutation(order.begin(), order.end()));
  for (double& k : kept) k /= rankings;
  return kept;
}

inline Chances Middle(const OptionScores& scores) { return Ranked(scores, {1, 2}); }

// How far each score lies from the average of the four, times four so that it stays a whole number.
inline OptionScores OffAverage(const OptionScores& scores) {
  const int sum = scores[0] + scores[1] + scores[2] + scores[3];
  OptionScores off{};
  for (int o = 0; o < 4; ++o) off[o] = std::abs(4 * scores[o] - sum);
  return off;
}

// The fewest insertions, deletions and replacements that turn one sequence into the other.
template <typename Sequence>
int EditDistance(const Sequence& a, const Sequence& b) {
  std::vector<int> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

// How much of each option a student would have to rewrite to reach the other three, with the option read as a
// sequence of letters or of words: the option the distractors were made from by small changes needs the least.
template <typename ReadAs>
OptionScores EditsToTheOthers(const QuestionEntry& e, ReadAs readAs) {
  OptionScores edits{};
  for (int o = 0; o < 4; ++o) {
    for (int other = 0; other < 4; ++other) {
      if (other != o) edits[o] += EditDistance(readAs(e.Options[o]), readAs(e.Options[other]));
    }
  }
  return edits;
}

inline OptionScores LetterEdits(const QuestionEntry& e) {
  return EditsToTheOthers(e, [](const char* option) { return Shown(option); });
}

inline OptionScores WordEdits(const QuestionEntry& e) {
  return EditsToTheOthers(e, [](const char* option) { return WordsOf(option); });
}

// The signs of an option but its spaces, each counted as often as it stands.
inline std::map<char, int> LetterCounts(std::string_view s, bool lowerCase) {
  std::map<char, int> counts;
  for (char c : s) {
    if (c != ' ' && c != '_') ++counts[lowerCase ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c];
  }
  return counts;
}

inline int LettersInCommon(const std::map<char, int>& a, const std::map<char, int>& b) {
  int common = 0;
  for (const auto& [c, times] : a) {
    const auto found = b.find(c);
    if (found != b.end()) common += std::min(times, found->second);
  }
  return common;
}

inline OptionScores SharedLetters(const QuestionEntry& e) {
  std::array<std::map<char, int>, 4> letters;
  for (int o = 0; o < 4; ++o) letters[o] = LetterCounts(Shown(e.Options[o]), false);
  OptionScores shared{};
  for (int o = 0; o < 4; ++o) {
    for (int other = 0; other < 4; ++other) {
      if (other != o) shared[o] += LettersInCommon(letters[o], letters[other]);
    }
  }
  return shared;
}

// For each other option, the pairs of neighbouring signs two options have in common over those either has, summed in
// thousandths so that equal sums stay equal.
inline OptionScores SharedLetterPairs(const QuestionEntry& e) {
  std::array<std::set<std::string>, 4> pairs;
  for (int o = 0; o < 4; ++o) {
    const std::string_view s = Shown(e.Options[o]);
    for (std::size_t i = 0; i + 1 < s.size(); ++i) pairs[o].insert(std::string(s.substr(i, 2)));
  }
  OptionScores shared{};
  for (int o = 0; o < 4; ++o) {
    for (int other = 0; other < 4; ++other) {
      if (other == o) continue;
      std::size_t both = 0;
      for (const std::string& pair : pairs[o]) both += pairs[other].count(pair);
      const std::size_t either = pairs[o].size() + pairs[other].size() - both;
      shared[o] += static_cast<int>(1000 * both / std::max<std::size_t>(either, 1));
    }
  }
  return shared;
}

inline OptionScores AlphabeticalPlaces(const QuestionEntry& e) {
  OptionScores places{};
  for (int o = 0; o < 4; ++o) {
    for (int other = 0; other < 4; ++other) places[o] += Shown(e.Options[other]) < Shown(e.Options[o]) ? 1 : 0;
  }
  return places;
}

// The share of an option's signs that the text also holds, in thousandths of the option's length.
inline OptionScores TextLetters(const QuestionEntry& e) {
  const std::map<char, int> text = LetterCounts(e.Text, true);
  OptionScores echoed{};
  for (int o = 0; o < 4; ++o) {
    const std::string_view option = Shown(e.Options[o]);
    echoed[o] = static_cast<int>(1000 * LettersInCommon(LetterCounts(option, true), text) /
                                 std::max<std::size_t>(option.size(), 1));
  }
  return echoed;
}

// A student who has seen that the right option keeps standing next to (or opposite) the one at a place picks, among
// the other three, the one with the most (or the least) in common with it.
inline Chances Beside(const OptionScores& shared, int from, bool nearest) {
  std::array<double, 4> closeness{};
  for (int o = 0; o < 4; ++o) closeness[o] = o == from ? -1e9 : (nearest ? shared[o] : -shared[o]);
  return Favourite(closeness);
}

// Each way of measuring likeness that finds one option alone the least like the other three gives it a vote.
inline OptionScores OddOneOutVotes(const QuestionEntry& e) {
  std::vector<OptionScores> likeness = {SharedWords(e), SharedLetters(e), SharedLetterPairs(e)};
  for (OptionScores edits : {LetterEdits(e), WordEdits(e)}) {
    for (int& x : edits) x = -x;
    likeness.push_back(edits);
  }
  if (FillInsOf(Shown(e.Options[0])).size() > 1) likeness.push_back(SharedFillIns(e.Options));
  OptionScores votes{};
  for (const OptionScores& measure : likeness) {
    const auto lowest = std::min_element(measure.begin(), measure.end());
    if (std::count(measure.begin(), measure.end(), *lowest) == 1) ++votes[lowest - measure.begin()];
  }
  return votes;
}

// The odd one out is the option that two or more measures, and more than for any other, find the least alike; where
// none stands out so, the student has nothing to go on.
inline Chances OddOneOut(const QuestionEntry& e) {
  const OptionScores votes = OddOneOutVotes(e);
  const int top = *std::max_element(votes.begin(), votes.end());
  if (top < 2 || std::count(votes.begin(), votes.end(), top) > 1) return {0.25, 0.25, 0.25, 0.25};
  Chances chances{};
  for (int o = 0; o < 4; ++o) chances[o] = votes[o] == top ? 1.0 : 0.0;
  return chances;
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

// How often a helping word stands in each option, or only whether it does: a student may find that the right option
// holds "have" more often than the others do.
inline OptionScores HelpingWords(const QuestionEntry& e, std::string_view helper, bool atAll) {
  OptionScores counts{};
  for (int o = 0; o < 4; ++o) {
    const std::vector<std::string> words = WordsOf(Shown(e.Options[o]));
    counts[o] = static_cast<int>(std::count(words.begin(), words.end(), helper));
    if (atAll) counts[o] = std::min(counts[o], 1);
  }
  return counts;
}

// The options a student still weighs after striking some out.
using Kept = std::array<bool, 4>;
inline constexpr Kept kAllKept{true, true, true, true};

// A student who would strike out every option left strikes out none of them.
inline Kept StrikeOut(const Kept& kept, const std::array<bool, 4>& struck) {
  Kept left{};
  for (int o = 0; o < 4; ++o) left[o] = kept[o] && !struck[o];
  return std::find(left.begin(), left.end(), true) == left.end() ? kept : left;
}

inline Kept StrikeOddForms(const QuestionEntry& e, const Kept& kept) {
  std::array<bool, 4> odd{};
  for (int o = 0; o < 4; ++o) odd[o] = LooksWrong(e.Options[o]);
  return StrikeOut(kept, odd);
}

// The highest and the lowest score of the options still weighed.
inline Kept StrikeExtremes(const OptionScores& scores, const Kept& kept, bool highest = true, bool lowest = true) {
  int top = std::numeric_limits<int>::min(), bottom = std::numeric_limits<int>::max();
  for (int o = 0; o < 4; ++o) {
    if (!kept[o]) continue;
    top = std::max(top, scores[o]);
    bottom = std::min(bottom, scores[o]);
  }
  std::array<bool, 4> extreme{};
  for (int o = 0; o < 4; ++o) extreme[o] = (highest && scores[o] == top) || (lowest && scores[o] == bottom);
  return StrikeOut(kept, extreme);
}

// Among the options still weighed, the one of the highest (or the lowest) score.
inline Chances Best(const OptionScores& scores, const Kept& kept, bool highest) {
  std::array<double, 4> ranked{};
  for (int o = 0; o < 4; ++o) ranked[o] = !kept[o] ? -1e9 : (highest ? scores[o] : -scores[o]);
  return Favourite(ranked);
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

// The place of the right option, or what the right option has in common with the option at a place.
inline std::vector<GuessingStrategy> PositionRules() {
  std::vector<GuessingStrategy> rules = {
      {"option 1", guessing::Position<1>},
      {"option 2", guessing::Position<2>},
      {"option 3", guessing::Position<3>},
      {"option 4", guessing::Position<4>},
  };
  for (int from = 0; from < 4; ++from) {
    const std::string place = "option " + std::to_string(from + 1);
    for (const bool nearest : {true, false}) {
      const std::string relation = nearest ? "the nearest to " : "the farthest from ";
      rules.push_back({relation + place + " by fill-ins", [from, nearest](const QuestionEntry& e) {
                         return guessing::Beside(FillInsSharedWith(e.Options, from), from, nearest);
                       }});
      rules.push_back({relation + place + " by words", [from, nearest](const QuestionEntry& e) {
                         return guessing::Beside(guessing::WordsSharedWith(e, from), from, nearest);
                       }});
    }
  }
  return rules;
}

inline std::vector<GuessingStrategy> GuessingStrategies() {
  using guessing::Best;
  using guessing::kAllKept;
  using guessing::Lengths;
  using guessing::LetterEdits;
  using guessing::Ranked;
  using guessing::SharedWords;
  using guessing::StrikeExtremes;
  using guessing::StrikeOddForms;
  using guessing::WordCounts;
  std::vector<GuessingStrategy> strategies = {
      {"the majority fill-in of each gap",
       [](const QuestionEntry& e) { return Favourite(guessing::GapAgreement(e, true)); }},
      {"the minority fill-in of each gap",
       [](const QuestionEntry& e) { return Favourite(guessing::GapAgreement(e, false)); }},
      {"the most fill-ins shared", [](const QuestionEntry& e) { return Favourite(SharedFillIns(e.Options)); }},
      {"the fewest fill-ins shared", [](const QuestionEntry& e) { return Least(SharedFillIns(e.Options)); }},
      {"the most words shared with the others", [](const QuestionEntry& e) { return Favourite(SharedWords(e)); }},
      {"the fewest words shared with the others", [](const QuestionEntry& e) { return Least(SharedWords(e)); }},
      {"the longest", [](const QuestionEntry& e) { return Favourite(Lengths(e)); }},
      {"the second longest", [](const QuestionEntry& e) { return Ranked(Lengths(e), {1}); }},
      {"the third longest", [](const QuestionEntry& e) { return Ranked(Lengths(e), {2}); }},
      {"the shortest", [](const QuestionEntry& e) { return Least(Lengths(e)); }},
      {"the middle length", [](const QuestionEntry& e) { return guessing::Middle(Lengths(e)); }},
      {"the length nearest the average",
       [](const QuestionEntry& e) { return Least(guessing::OffAverage(Lengths(e))); }},
      {"the middle number of words", [](const QuestionEntry& e) { return guessing::Middle(WordCounts(e)); }},
      {"the middle in words shared", [](const QuestionEntry& e) { return guessing::Middle(SharedWords(e)); }},
      {"the most words", [](const QuestionEntry& e) { return Favourite(WordCounts(e)); }},
      {"the second in number of words", [](const QuestionEntry& e) { return Ranked(WordCounts(e), {1}); }},
      {"the third in number of words", [](const QuestionEntry& e) { return Ranked(WordCounts(e), {2}); }},
      {"the fewest words", [](const QuestionEntry& e) { return Least(WordCounts(e)); }},
      {"the number of words nearest the average",
       [](const QuestionEntry& e) { return Least(guessing::OffAverage(WordCounts(e))); }},
      {"the most words of the text echoed", [](const QuestionEntry& e) { return Favourite(guessing::Echoes(e)); }},
      {"the fewest words of the text echoed", [](const QuestionEntry& e) { return Least(guessing::Echoes(e)); }},
      {"the most letters of the text echoed",
       [](const QuestionEntry& e) { return Favourite(guessing::TextLetters(e)); }},
      {"the fewest letters of the text echoed",
       [](const QuestionEntry& e) { return Least(guessing::TextLetters(e)); }},
      {"the fewest letters to change into the others", [](const QuestionEntry& e) { return Least(LetterEdits(e)); }},
      {"the most letters to change into the others", [](const QuestionEntry& e) { return Favourite(LetterEdits(e)); }},
      {"the fewest words to change into the others",
       [](const QuestionEntry& e) { return Least(guessing::WordEdits(e)); }},
      {"the most words to change into the others",
       [](const QuestionEntry& e) { return Favourite(guessing::WordEdits(e)); }},
      {"the most letters shared with the others",
       [](const QuestionEntry& e) { return Favourite(guessing::SharedLetters(e)); }},
      {"the fewest letters shared with the others",
       [](const QuestionEntry& e) { return Least(guessing::SharedLetters(e)); }},
      {"the most letter pairs shared with the others",
       [](const QuestionEntry& e) { return Favourite(guessing::SharedLetterPairs(e)); }},
      {"the fewest letter pairs shared with the others",
       [](const QuestionEntry& e) { return Least(guessing::SharedLetterPairs(e)); }},
      {"the odd one out", guessing::OddOneOut},
      {"the longest first fill-in",
       [](const QuestionEntry& e) { return Favourite(guessing::FillInSizes(e, false, false)); }},
      {"the shortest first fill-in",
       [](const QuestionEntry& e) { return Least(guessing::FillInSizes(e, false, false)); }},
      {"the longest last fill-in",
       [](const QuestionEntry& e) { return Favourite(guessing::FillInSizes(e, true, false)); }},
      {"the shortest last fill-in",
       [](const QuestionEntry& e) { return Least(guessing::FillInSizes(e, true, false)); }},
      {"the first fill-in longest against the last",
       [](const QuestionEntry& e) { return Favourite(guessing::FirstAgainstLast(e, false)); }},
      {"the first fill-in longest against the last in words",
       [](const QuestionEntry& e) { return Favourite(guessing::FirstAgainstLast(e, true)); }},
      {"the first in alphabetical order",
       [](const QuestionEntry& e) { return Least(guessing::AlphabeticalPlaces(e)); }},
      {"the last in alphabetical order",
       [](const QuestionEntry& e) { return Favourite(guessing::AlphabeticalPlaces(e)); }},
      // Cues played one after the other: what is struck out first no longer counts for the next.
      {"odd forms and the length extremes struck out, then the most words shared",
       [](const QuestionEntry& e) {
         return Best(SharedWords(e), StrikeExtremes(Lengths(e), StrikeOddForms(e, kAllKept)), true);
       }},
      {"odd forms and the word-count extremes struck out, then the most words shared",
       [](const QuestionEntry& e) {
         return Best(SharedWords(e), StrikeExtremes(WordCounts(e), StrikeOddForms(e, kAllKept)), true);
       }},
      {"the length extremes struck out, then the most words shared",
       [](const QuestionEntry& e) { return Best(SharedWords(e), StrikeExtremes(Lengths(e), kAllKept), true); }},
      {"the length extremes struck out, then the fewest letters to change",
       [](const QuestionEntry& e) { return Best(LetterEdits(e), StrikeExtremes(Lengths(e), kAllKept), false); }},
      {"the word-count extremes struck out, then the fewest letters to change",
       [](const QuestionEntry& e) { return Best(LetterEdits(e), StrikeExtremes(WordCounts(e), kAllKept), false); }},
      {"odd forms struck out, then the fewest letters to change",
       [](const QuestionEntry& e) { return Best(LetterEdits(e), StrikeOddForms(e, kAllKept), false); }},
      {"odd forms and the length extremes struck out, then the fewest letters to change",
       [](const QuestionEntry& e) {
         return Best(LetterEdits(e), StrikeExtremes(Lengths(e), StrikeOddForms(e, kAllKept)), false);
       }},
      {"the length extremes struck out, then the majority fill-in",
       [](const QuestionEntry& e) {
         return Best(guessing::GapAgreement(e, true), StrikeExtremes(Lengths(e), kAllKept), true);
       }},
      {"odd forms struck out, then the majority fill-in",
       [](const QuestionEntry& e) { return Best(guessing::GapAgreement(e, true), StrikeOddForms(e, kAllKept), true); }},
      {"the farthest struck out, then the most letters shared",
       [](const QuestionEntry& e) {
         return Best(guessing::SharedLetters(e), StrikeExtremes(LetterEdits(e), kAllKept, true, false), true);
       }},
  };
  for (const char* helper : {"have", "has", "had", "will", "was", "were", "been", "would", "am", "is", "are"}) {
    const std::string quoted = std::string("\"") + helper + '"';
    strategies.push_back({"an option with " + quoted, [helper](const QuestionEntry& e) {
                            return Favourite(guessing::HelpingWords(e, helper, true));
                          }});
    strategies.push_back({"the most " + quoted, [helper](const QuestionEntry& e) {
                            return Favourite(guessing::HelpingWords(e, helper, false));
                          }});
  }
  for (GuessingStrategy& rule : PositionRules()) strategies.push_back(std::move(rule));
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

// A student who has played many questions plays the rule that has paid best on them; the rules tied at the top are
// played with equal chance.
struct LearningStrategy {
  std::string name;
  std::vector<GuessingStrategy> rules;
  bool sameRoad;  // learns from the other questions of the road alone
};

inline std::vector<LearningStrategy> LearningStrategies() {
  return {
      {"the position rule that paid best on the road's other questions", PositionRules(), true},
      {"the position rule that paid best on all other questions", PositionRules(), false},
      {"the rule that paid best on the road's other questions", GuessingStrategies(), true},
  };
}

// chances[rule][question] and right[question] (an index 0..3) for the questions played; plays `question` by the rules
// with the highest total over `learnt`.
inline Chances PlayBestSoFar(const std::vector<std::vector<Chances>>& chances, const std::vector<int>& right,
                             const std::vector<std::size_t>& learnt, std::size_t question) {
  std::vector<double> paid(chances.size(), 0.0);
  for (std::size_t rule = 0; rule < chances.size(); ++rule) {
    for (std::size_t q : learnt) paid[rule] += chances[rule][q][right[q]];
  }
  const double top = *std::max_element(paid.begin(), paid.end());
  Chances played{};
  int tied = 0;
  for (std::size_t rule = 0; rule < chances.size(); ++rule) {
    if (top - paid[rule] > 1e-9) continue;
    ++tied;
    for (int o = 0; o < 4; ++o) played[o] += chances[rule][question][o];
  }
  for (double& p : played) p /= tied;
  return played;
}

}  // namespace game
