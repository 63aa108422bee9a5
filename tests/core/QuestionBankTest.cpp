/*
 * Walks the whole question bank and checks its entries for completeness, punctuation and gap
 * layout, then for clues that would let a student find the right option without knowing the
 * tenses. AllEntries() gives the full walk, EntriesToJudge() drops the three given entries for the
 * fairness rules, and EntriesAsked() further drops the last variant of each step before the
 * guessing strategies are played. Small text helpers cut texts into gaps and options into
 * fill-ins, and tables of hand-made cases test the less obvious helpers themselves. Offending
 * entries are usually gathered into a list first, so that one failure names them together.
 */
#include "core/QuestionBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Roads.h"
#include "tests/core/GuessingStrategies.h"
#include "tests/core/OptionText.h"

namespace game {
namespace {

// One place in the bank with what LookupEntry() returned for it. The three numbers count from 1.
// The pointer is borrowed from the bank, so copying, filtering or dropping a BankEntry leaves the
// question itself alone.
struct BankEntry {
  int road, step, variant;
  const QuestionEntry* entry;
  std::string Where() const {
    return "road " + std::to_string(road) + " step " + std::to_string(step) + " variant " + std::to_string(variant);
  }
};

// Visits roads, then steps, then variants in rising order, and both filters below keep that order.
// A null lookup is stored rather than skipped, so the completeness test can report its place; the
// other tests dereference the pointer at once and rely on that test holding.
std::vector<BankEntry> AllEntries() {
  std::vector<BankEntry> entries;
  for (int road = 1; road <= kRoadCount; ++road) {
    for (int step = 1; step <= StepsOfRoad(road); ++step) {
      for (int variant = 1; variant <= kVariantsPerStep; ++variant) {
        entries.push_back({road, step, variant, LookupEntry(road, step, variant)});
      }
    }
  }
  return entries;
}

// A run of underscores in a text: the index of its first underscore and how many there are. "He
// ____ to" holds one gap, at position 3 with length 4.
struct Gap {
  std::size_t position, length;
};

// Neighbouring underscores make one gap, whatever their number, so a gap of three still counts as
// a gap and its odd length can be judged by the test on underscores. A text without underscores
// gives an empty list.
std::vector<Gap> GapsOf(std::string_view text) {
  std::vector<Gap> gaps;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '_') continue;
    std::size_t end = i;
    while (end < text.size() && text[end] == '_') ++end;
    gaps.push_back({i, end - i});
    // The loop's own ++i then steps over text[end] as well. Nothing is missed: that character is
    // known not to be an underscore, or the text has ended.
    i = end;
  }
  return gaps;
}

// A gap opens a sentence at the start of a dialogue turn or after a full stop, question or exclamation mark.
bool OpensSentence(std::string_view text, std::size_t gapPosition) {
  // Works backwards from the gap. For "- ____" the part before it is "- ", one space is dropped,
  // and the hyphen left over decides. A gap with nothing before it also opens a sentence.
  std::string_view before = text.substr(0, gapPosition);
  if (!before.empty() && before.back() == ' ') before.remove_suffix(1);
  if (before.empty()) return true;
  const char last = before.back();
  if (last == '.' || last == '?' || last == '!') return true;
  // A hyphen marks a turn only at the very start or after a space, so one inside a word does not
  // count. The size test comes first because a lone "-" has no character before it to read.
  return last == '-' && (before.size() == 1 || before[before.size() - 2] == ' ');
}

// Counts closing signs, not sentences as such: three full stops in a row would count as three. A
// text that lacks its final sign comes out one short.
int SentenceEnds(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return c == '.' || c == '?' || c == '!'; }));
}

bool FollowsWordI(std::string_view text, std::size_t gapPosition) {
  const std::string_view before = text.substr(0, gapPosition);
  return before == "I " || before.ends_with(" I ");
}

using Places = std::vector<std::string>;

// Puts "; " before each place but the first, so a failure message reads as one line. An empty list
// gives an empty string, which is why some callers print their own words for it.
std::string Join(const Places& places) {
  std::string joined;
  for (const std::string& place : places) joined += (joined.empty() ? "" : "; ") + place;
  return joined;
}

// True for "miss ", false for "miss" and for "miss" with two spaces after it. A lone space is also
// refused, since there must be a character before it to look at.
bool EndsWithOneSpace(std::string_view s) { return s.size() >= 2 && s.back() == ' ' && s[s.size() - 2] != ' '; }

// The three entries that the game has always asked word for word; the rules of a fair question below spare them.
struct GivenEntry {
  // The three numbers are the entry's place in the bank. IsGiven() goes by them alone, so the
  // place and the wording below must stay in step with the bank.
  int road, step, variant;
  const char* text;
  std::array<const char*, 4> options;
  // Counts from 1 like CorrectOption, whereas the options array is indexed from 0.
  int right;
};
const GivenEntry kGivenEntries[] = {
    {1, 1, 3, "-What ____? -Nothing. I ____ my lunch.",
     {"are you doing; have just finished", "do you do; `am just finishing",
      "have you been done; have just been finishing", "are you doing; just finish"},
     1},
    {1, 3, 4,
     "Suddenly, he ____ a noise, then he ____ two bright lights on the road ahead. A car ____ towards him.",
     {"hears; has seen; headed", "is hearing; had seen; had headed", "heard; saw; was heading",
      "was hearing; was seeing; has headed"},
     3},
    {3, 3, 3, "- What time does the play start? - I think it ____ at 8 o`clock.",
     {"has been starting", "starts", "has started", "is starting"},
     2},
};

// Matches by place and not by text. TheGivenEntriesStandWordForWord ties the wording to the same
// places, so moving a given entry in the bank without changing the table fails there, instead of
// quietly sparing a different entry.
bool IsGiven(const BankEntry& e) {
  return std::any_of(std::begin(kGivenEntries), std::end(kGivenEntries), [&](const GivenEntry& g) {
    return g.road == e.road && g.step == e.step && g.variant == e.variant;
  });
}

// The entries that the fairness rules apply to. Tests on spelling, gaps and option numbers use
// AllEntries() instead, as those hold for the given entries too.
std::vector<BankEntry> EntriesToJudge() {
  std::vector<BankEntry> entries = AllEntries();
  std::erase_if(entries, IsGiven);
  return entries;
}

// "will", "won`t" and the short "`ll" all mark the will-future.
bool HasWill(std::string_view option) {
  // Compares whole lower-case words, so "Will you be" counts while "willing" and "swill" do not.
  // The backquote stays within its word, so "I`ll" arrives as "i`ll" and is caught by its ending.
  for (const std::string& w : WordsOf(option)) {
    if (w == "will" || w == "won`t" || w.ends_with("`ll")) return true;
  }
  return false;
}

// CorrectOption counts from 1, hence the minus one. The text comes back as stored, with a trailing
// space if it has one; callers that measure it or split it into fill-ins pass it through Shown()
// first.
std::string_view Key(const QuestionEntry& entry) { return entry.Options[entry.CorrectOption - 1]; }

// A tie at the top leaves that learner guessing, so only a lone top score gives the right option away.
bool KeyWinsByMajority(const std::array<const char*, 4>& options, int right) {
  // With scores of 4, 4, 4 and 6 and option 4 right, the top score 6 stands once and the key wins.
  // With 1, 0, 1 and 0 and option 1 right, the top stands twice and it does not. Four zeros are a
  // four-way tie and also give false.
  const std::array<int, 4> shared = SharedFillIns(options);
  const int top = *std::max_element(shared.begin(), shared.end());
  return shared[right - 1] == top && std::count(shared.begin(), shared.end(), top) == 1;
}

// The fewest gaps in which a wrong option differs from the right one. With every wrong option off in two gaps or
// more, a learner who solves the easy gaps never needs the one the entry is about.
std::size_t NearestMiss(const std::array<const char*, 4>& options, int right) {
  // Shown() takes off the trailing space first. Otherwise "miss " and "miss" would count as
  // different fill-ins in the last gap, though a player sees the same words.
  const std::vector<std::string> key = FillInsOf(Shown(options[right - 1]));
  // Starts at the number of gaps, the most in which an option can differ. An entry with one gap
  // can therefore never give more than 1.
  std::size_t nearest = key.size();
  for (int o = 1; o <= 4; ++o) {
    if (o == right) continue;
    const std::vector<std::string> other = FillInsOf(Shown(options[o - 1]));
    std::size_t differing = 0;
    // Each comparison adds 0 or 1. Only gaps that both options fill are compared, which keeps the
    // indexes in range when the numbers of fill-ins differ; that mismatch is reported by the test
    // on fill-ins per gap.
    for (std::size_t gap = 0; gap < std::min(key.size(), other.size()); ++gap) differing += key[gap] != other[gap];
    nearest = std::min(nearest, differing);
  }
  return nearest;
}

// A gap where one fill-in stands three times and another once. A learner drops the option with the lone fill-in,
// and of the three left the right one is the middle one, sharing a fill-in with each of the other two.
bool HasLopsidedGap(const std::array<const char*, 4>& options) {
  std::array<std::vector<std::string>, 4> fillIns;
  for (int o = 0; o < 4; ++o) fillIns[o] = FillInsOf(Shown(options[o]));
  // With a single gap, three equal fill-ins would simply be three equal options, and
  // NoOptionStandsTwiceInAnEntry looks for those. The method of elimination described above needs
  // a second gap that sets the remaining options apart.
  if (fillIns[0].size() < 2) return false;
  for (std::size_t gap = 0; gap < fillIns[0].size(); ++gap) {
    for (int o = 0; o < 4; ++o) {
      int same = 0;
      for (int other = 0; other < 4; ++other) {
        // An option also matches itself, so the count starts from at least 1. A missing fill-in
        // counts as no match, and the size test must come before the index.
        same += gap < fillIns[other].size() && fillIns[other][gap] == fillIns[o][gap];
      }
      // Exactly three means two partners and one outsider. Four, where all agree, is left to
      // EveryGapOffersAtLeastTwoFillIns, and a split of two and two is fair.
      if (same == 3) return true;
    }
  }
  return false;
}

// Comes first because the tests after it read the texts and options through these pointers without
// asking again.
TEST(QuestionBankTest, EveryStepOfEveryRoadHoldsFourCompleteEntries) {
  for (const BankEntry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    // ASSERT leaves the test at the first null, since the next lines read through the pointer. The
    // EXPECT checks let the walk go on, so several faulty entries can be reported in one run.
    ASSERT_NE(e.entry, nullptr);
    ASSERT_NE(e.entry->Text, nullptr);
    EXPECT_NE(std::string_view(e.entry->Text), "");
    for (const char* option : e.entry->Options) {
      ASSERT_NE(option, nullptr);
      EXPECT_NE(std::string_view(option), "");
    }
    EXPECT_GE(e.entry->CorrectOption, 1);
    EXPECT_LE(e.entry->CorrectOption, 4);
  }
}

TEST(QuestionBankTest, LookupOutsideTheBankGivesNothing) {
  // Takes each number just past its limits, with the others valid in most rows: roads 0, 4 and -1,
  // step 0 and one step beyond the end of each road (4, 6 and 8), variants 0, 5 and -1. One row
  // pairs the last step of road 3 with variant 5, and the last row has all three at zero.
  const std::array<int, 3> cases[] = {{0, 1, 1}, {4, 1, 1}, {-1, 1, 1}, {1, 0, 1}, {1, 4, 1}, {2, 6, 1},
                                      {3, 8, 1}, {1, 1, 0}, {1, 1, 5}, {3, 7, 5}, {2, 1, -1}, {0, 0, 0}};
  for (const auto& [road, step, variant] : cases) {
    SCOPED_TRACE("road " + std::to_string(road) + " step " + std::to_string(step) + " variant " +
                 std::to_string(variant));
    EXPECT_EQ(LookupEntry(road, step, variant), nullptr);
  }
}

TEST(QuestionBankTest, NoEntryIsSharedBetweenSteps) {
  // Holding string_view makes the set compare characters rather than addresses, so the same
  // sentence stored twice is found as well as one entry reached from two places.
  std::set<std::string_view> texts;
  for (const BankEntry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    EXPECT_TRUE(texts.insert(e.entry->Text).second) << "text repeated";
    // Compares the options exactly as stored, so two that differ by a trailing space alone pass
    // here. NoOptionStandsTwiceInAnEntry is the stricter check, on the options as a player sees
    // them.
    const std::set<std::string_view> options(e.entry->Options.begin(), e.entry->Options.end());
    EXPECT_EQ(options.size(), 4u) << "two options alike";
  }
}

TEST(QuestionBankTest, TheGivenEntriesStandWordForWord) {
  for (const GivenEntry& c : kGivenEntries) {
    SCOPED_TRACE("road " + std::to_string(c.road) + " step " + std::to_string(c.step));
    const QuestionEntry* entry = LookupEntry(c.road, c.step, c.variant);
    ASSERT_NE(entry, nullptr);
    // EXPECT_STREQ compares the characters; comparing the two pointers would say nothing about the
    // wording. Spaces, hyphens and backquotes must match too.
    EXPECT_STREQ(entry->Text, c.text);
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(entry->Options[i], c.options[i]) << "option " << i + 1;
    EXPECT_EQ(entry->CorrectOption, c.right);
  }
}

TEST(QuestionBankTest, TextsAndOptionsUseOnlyPlainLettersDigitsAndTheAllowedSigns) {
  const std::string_view signs = " .,;-?!`_";
  const auto allowed = [&](char c) {
    const auto code = static_cast<unsigned char>(c);
    // isalnum() may accept more than plain letters in some locales, hence the limit of 128. The
    // cast matters as well: a negative char passed to isalnum() is undefined behaviour.
    return (code < 128 && std::isalnum(code) != 0) || signs.find(c) != std::string_view::npos;
  };
  for (const BankEntry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    std::vector<std::string_view> strings{e.entry->Text};
    strings.insert(strings.end(), e.entry->Options.begin(), e.entry->Options.end());
    for (std::string_view s : strings) {
      EXPECT_TRUE(std::all_of(s.begin(), s.end(), allowed)) << '"' << s << '"';
    }
  }
}

TEST(QuestionBankTest, EachRoadHasItsNumberOfGapsPerEntry) {
  // For each road, how many entries have each number of gaps. Road 1 makes 1 + 10 + 1 = 12
  // entries, road 2 has 20 and road 3 has 28. Adding a step, or changing the number of gaps in a
  // text, means changing this table.
  const std::map<int, std::map<std::size_t, int>> expected = {
      {1, {{2, 1}, {3, 10}, {4, 1}}}, {2, {{2, 20}}}, {3, {{1, 28}}}};
  // Indexed by road number, so the zero in front is only padding. It serves the failure message
  // alone: the entries listed there differ from the usual number, and on road 1 two of them are
  // expected to.
  const std::size_t usualGaps[] = {0, 3, 2, 1};
  std::map<int, std::map<std::size_t, int>> counted;
  Places unusual;
  for (const BankEntry& e : AllEntries()) {
    const std::size_t gaps = GapsOf(e.entry->Text).size();
    // Missing keys start at zero. As the whole maps are compared afterwards, a number of gaps that
    // the table does not mention fails just as a wrong count does.
    ++counted[e.road][gaps];
    if (gaps != usualGaps[e.road]) unusual.push_back(e.Where() + ": " + std::to_string(gaps) + " gaps");
  }
  EXPECT_EQ(counted, expected) << Join(unusual);
}

TEST(QuestionBankTest, GapsStandLikeWordsAndOnlyOneIsWrittenWithThreeUnderscores) {
  std::vector<std::string> threeUnderscores;
  for (const BankEntry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    const std::string_view text = e.entry->Text;
    for (const Gap& gap : GapsOf(text)) {
      EXPECT_TRUE(gap.length == 4 || gap.length == 3) << gap.length << " underscores";
      if (gap.length == 3) threeUnderscores.push_back(e.Where());
      // ASSERT rather than EXPECT, because the next line reads the character before the gap. The
      // check on the character after it is guarded in the same way.
      ASSERT_GT(gap.position, 0u) << "gap opens the text";
      EXPECT_EQ(text[gap.position - 1], ' ') << "gap at " << gap.position;
      const std::size_t after = gap.position + gap.length;
      ASSERT_LT(after, text.size()) << "gap ends the text";
      // A gap must be followed by a space, a full stop, a question mark or a comma. Without this,
      // letters could run on from the underscores and the fill-in would not read as words of its
      // own.
      EXPECT_NE(std::string_view(" .?,").find(text[after]), std::string_view::npos) << "gap at " << gap.position;
    }
  }
  // Must stop the test when the list is empty, as the next line takes its first element.
  ASSERT_EQ(threeUnderscores.size(), 1u) << Join(threeUnderscores);
  // rfind with start 0 can match at the very beginning only, so this asks whether the place starts
  // with "road 3 ".
  EXPECT_EQ(threeUnderscores.front().rfind("road 3 ", 0), 0u) << threeUnderscores.front();
}

TEST(QuestionBankTest, EveryOptionHoldsOneFillInPerGapSeparatedBySemicolons) {
  for (const BankEntry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    const std::size_t gaps = GapsOf(e.entry->Text).size();
    for (int o = 0; o < 4; ++o) {
      const std::vector<std::string> fillIns = FillInsOf(e.entry->Options[o]);
      EXPECT_EQ(fillIns.size(), gaps) << "option " << o + 1 << " \"" << e.entry->Options[o] << '"';
      for (std::size_t i = 0; i < fillIns.size(); ++i) {
        const std::string& f = fillIns[i];
        // FillInsOf() cuts at a semicolon followed by a space. A semicolon still inside a fill-in
        // therefore means that the space was forgotten: "went;had" comes back as one piece.
        EXPECT_TRUE(!f.empty() && f.front() != ' ' && f.find(';') == std::string::npos)
            << "option " << o + 1 << " fill-in \"" << f << '"';
        // Only the last fill-in may end with a space, as that is the padding some options carry.
        // An earlier one would mean a space before the semicolon.
        if (i + 1 < fillIns.size()) {
          EXPECT_NE(f.back(), ' ') << "option " << o + 1 << " fill-in \"" << f << '"';
        }
      }
    }
  }
}

TEST(QuestionBankTest, AFillInOpeningASentenceBeginsWithACapitalAndNoOtherDoes) {
  for (const BankEntry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    const std::string_view text = e.entry->Text;
    const std::vector<Gap> gaps = GapsOf(text);
    for (int o = 0; o < 4; ++o) {
      const std::vector<std::string> fillIns = FillInsOf(e.entry->Options[o]);
      // Stops at the shorter of the two lists, so an option with too many or too few fill-ins does
      // not run out of range here; the test before this one reports it.
      for (std::size_t i = 0; i < std::min(gaps.size(), fillIns.size()); ++i) {
        const char first = fillIns[i].front();
        if (OpensSentence(text, gaps[i].position)) {
          EXPECT_TRUE(std::isupper(static_cast<unsigned char>(first)))
              << "option " << o + 1 << " \"" << fillIns[i] << '"';
        } else {
          // A backquote is neither upper nor lower case, so "`am" needs its own permission. It can
          // stand only in the middle of a sentence, since the branch above asks for a capital.
          EXPECT_TRUE(std::islower(static_cast<unsigned char>(first)) || first == '`')
              << "option " << o + 1 << " \"" << fillIns[i] << '"';
        }
      }
    }
  }
}

TEST(QuestionBankTest, FourFillInsAreBackquoteAmAfterTheWordI) {
  Places found;
  for (const BankEntry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    const std::string_view text = e.entry->Text;
    const std::vector<Gap> gaps = GapsOf(text);
    for (int o = 0; o < 4; ++o) {
      const std::vector<std::string> fillIns = FillInsOf(e.entry->Options[o]);
      for (std::size_t i = 0; i < fillIns.size(); ++i) {
        const std::string& f = fillIns[i];
        if (f.front() != '`') continue;
        found.push_back(e.Where() + " option " + std::to_string(o + 1) + " \"" + f + '"');
        // The space after "`am" belongs to the prefix, so a longer word that merely begins the
        // same way does not pass.
        EXPECT_EQ(f.rfind("`am ", 0), 0u) << '"' << f << '"';
        // The prefix "`am " is four characters long, so anything beyond that is the verb.
        EXPECT_GT(f.size(), 4u) << "no verb after `am";
        // Guards the index on the next line in case an option has more fill-ins than the text has
        // gaps.
        ASSERT_LT(i, gaps.size());
        EXPECT_TRUE(FollowsWordI(text, gaps[i].position)) << '"' << f << "\" does not follow the word I";
      }
    }
  }
  EXPECT_EQ(found.size(), 4u) << Join(found);
}

TEST(QuestionBankTest, EachRoadHasItsLongestTextAndOption) {
  // Exact lengths in characters, not upper limits: shortening the longest text of a road fails
  // just as lengthening it does. Trailing spaces are counted, as the strings are measured as
  // stored.
  const struct {
    int road;
    std::size_t text, option;
  } cases[] = {{1, 173, 59}, {2, 124, 35}, {3, 87, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE("road " + std::to_string(c.road));
    std::size_t longestText = 0, longestOption = 0;
    for (const BankEntry& e : AllEntries()) {
      if (e.road != c.road) continue;
      longestText = std::max(longestText, std::string_view(e.entry->Text).size());
      for (std::string_view option : e.entry->Options) longestOption = std::max(longestOption, option.size());
    }
    EXPECT_EQ(longestText, c.text);
    EXPECT_EQ(longestOption, c.option);
  }
}

TEST(QuestionBankTest, OneTextAndTwoOptionsEndWithASpaceAndNothingElseIsPadded) {
  Places paddedTexts, paddedOptions;
  for (const BankEntry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    // The text goes in first and the options follow, so index 0 below tells a padded text from a
    // padded option.
    std::vector<std::string_view> strings{e.entry->Text};
    strings.insert(strings.end(), e.entry->Options.begin(), e.entry->Options.end());
    for (std::size_t i = 0; i < strings.size(); ++i) {
      const std::string_view s = strings[i];
      // Two spaces together are refused anywhere, which also limits the padding at the end to a
      // single space.
      EXPECT_EQ(s.find("  "), std::string_view::npos) << '"' << s << '"';
      EXPECT_NE(s.front(), ' ') << '"' << s << '"';
      if (EndsWithOneSpace(s)) {
        (i == 0 ? paddedTexts : paddedOptions).push_back(e.Where() + " \"" + std::string(s) + '"');
      }
    }
  }
  EXPECT_EQ(paddedTexts.size(), 1u) << Join(paddedTexts);
  EXPECT_EQ(paddedOptions.size(), 2u) << Join(paddedOptions);
}

TEST(QuestionBankTest, DialogueTurnsOpenWithAHyphenAndASpace) {
  // The text of the given entry on road 1, step 1, variant 3, which has no space after its
  // hyphens. It is excused from that one rule; its hyphens must still stand at the start or after
  // a space.
  const std::string_view unspaced = "-What ____? -Nothing. I ____ my lunch.";
  Places roadOneDialogues, roadThreeOthers;
  int roadThreeDialogues = 0;
  for (const BankEntry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    const std::string_view text = e.entry->Text;
    int turns = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '-') continue;
      // Each hyphen counts as the start of a turn, so one inside a word would spoil the count.
      // Looking at i == 0 first keeps the index from going below zero.
      ASSERT_TRUE(i == 0 || text[i - 1] == ' ') << "hyphen inside a word at " << i;
      ++turns;
      if (text != unspaced) {
        EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == ' ') << "turn at " << i;
      }
    }
    if (turns > 0) {
      EXPECT_EQ(text.front(), '-') << "a dialogue opens with its first turn";
    }
    if (e.road == 1 && turns > 0) roadOneDialogues.push_back(e.Where());
    if (e.road == 2) {
      EXPECT_EQ(turns, 0);
    }
    if (e.road == 3) {
      EXPECT_TRUE(turns == 0 || turns == 2) << turns << " turns";
      if (turns == 2) {
        ++roadThreeDialogues;
      } else {
        roadThreeOthers.push_back(e.Where());
      }
    }
  }
  // The given entry with the unspaced hyphens is itself a dialogue on road 1, so it is the one
  // counted here and a second dialogue on that road fails.
  EXPECT_EQ(roadOneDialogues.size(), 1u) << Join(roadOneDialogues);
  // With 28 entries on road 3, 27 dialogues leave exactly one that is not, which the next line
  // names if the count is off.
  EXPECT_EQ(roadThreeDialogues, 27);
  EXPECT_EQ(roadThreeOthers.size(), 1u) << Join(roadThreeOthers);
}

TEST(QuestionBankTest, RoadOneHoldsShortPassagesAndRoadTwoMostlySingleSentences) {
  int roadTwoSingles = 0;
  for (const BankEntry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    const int sentences = SentenceEnds(e.entry->Text);
    if (e.road == 1) {
      EXPECT_GE(sentences, 2);
      EXPECT_LE(sentences, 3);
    }
    if (e.road == 2 && sentences == 1) ++roadTwoSingles;
  }
  // The 4 stands for the variants of a step. With five steps on road 2 that makes 20 entries, so
  // at least 11 must be single sentences.
  EXPECT_GT(roadTwoSingles, 4 * StepsOfRoad(2) / 2);
}

TEST(QuestionBankTest, SomeSentencesRunOnWithoutASpace) {
  int runOns = 0;
  for (const BankEntry& e : AllEntries()) {
    const std::string_view text = e.entry->Text;
    // Starts at 1 because it looks back one character. Only a full stop directly followed by a
    // capital counts, not a question or exclamation mark.
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i - 1] == '.' && std::isupper(static_cast<unsigned char>(text[i]))) ++runOns;
    }
  }
  EXPECT_GE(runOns, 2);
}

TEST(QuestionBankTest, EveryOptionNumberIsTheRightOneSomewhereOnEveryRoad) {
  for (int road = 1; road <= kRoadCount; ++road) {
    SCOPED_TRACE("road " + std::to_string(road));
    std::set<int> rightNumbers;
    for (const BankEntry& e : AllEntries()) {
      if (e.road == road) rightNumbers.insert(e.entry->CorrectOption);
    }
    EXPECT_EQ(rightNumbers, (std::set<int>{1, 2, 3, 4}));
  }
}

TEST(QuestionBankTest, NoTwoEntriesOfferTheSameOptions) {
  // The key is a set, so the same four options in another order still count as the same, and
  // Shown() removes a difference in padding. The views point into the bank's strings and not into
  // the local set, so they stay valid after each round.
  std::map<std::set<std::string_view>, std::string> seen;
  Places repeated;
  for (const BankEntry& e : EntriesToJudge()) {
    std::set<std::string_view> options;
    for (std::string_view option : e.entry->Options) options.insert(Shown(option));
    // emplace() leaves an existing element alone and returns it, so on a repeat the message can
    // name the entry that had the options first.
    const auto [first, isNew] = seen.emplace(options, e.Where());
    if (!isNew) repeated.push_back(e.Where() + " offers the options of " + first->second);
  }
  EXPECT_TRUE(repeated.empty()) << Join(repeated);
}

TEST(QuestionBankTest, NoOptionStandsTwiceInAnEntry) {
  Places repeated;
  for (const BankEntry& e : EntriesToJudge()) {
    std::set<std::string_view> options;
    for (std::string_view option : e.entry->Options) {
      if (!options.insert(Shown(option)).second) repeated.push_back(e.Where() + " \"" + std::string(option) + '"');
    }
  }
  EXPECT_TRUE(repeated.empty()) << Join(repeated);
}

TEST(QuestionBankTest, TheWillFutureIsFoundInEachOfItsWritings) {
  // Pairs that differ in small ways: the short form alone and joined to its pronoun, the capital
  // of a question, and near misses such as "willing", "swill" and "would".
  const struct {
    const char* option;
    bool will;
  } cases[] = {{"will get", true},      {"is knocking; will get", true}, {"Will you be", true},
               {"won`t get", true},     {"`ll call", true},              {"I`ll call", true},
               {"willing", false},      {"was going to call", false},    {"would come", false},
               {"swill; get", false}};
  for (const auto& c : cases) EXPECT_EQ(HasWill(c.option), c.will) << '"' << c.option << '"';
}

TEST(QuestionBankTest, TheRightOptionIsNeverTheOnlyOneWithWill) {
  Places giveaways;
  for (const BankEntry& e : EntriesToJudge()) {
    const std::string_view key = Key(*e.entry);
    // An entry whose right option has no "will" is passed over. For the others the count below
    // includes the right option, so 1 means that no wrong option shares the feature.
    if (!HasWill(key)) continue;
    const auto& options = e.entry->Options;
    const int withWill = static_cast<int>(std::count_if(options.begin(), options.end(), HasWill));
    if (withWill == 1) giveaways.push_back(e.Where() + " \"" + std::string(key) + '"');
  }
  EXPECT_TRUE(giveaways.empty()) << Join(giveaways);
}

TEST(QuestionBankTest, TheRightOptionIsNeverFarTheLongest) {
  Places giveaways;
  for (const BankEntry& e : EntriesToJudge()) {
    // Lengths are taken as shown, without padding. With a longest wrong option of 10 characters, a
    // right one of 15 passes (30 is not more than 30) and one of 16 is reported (32 against 30).
    const std::string_view key = Shown(Key(*e.entry));
    std::size_t longestOther = 0;
    for (int o = 1; o <= 4; ++o) {
      if (o != e.entry->CorrectOption) longestOther = std::max(longestOther, Shown(e.entry->Options[o - 1]).size());
    }
    // One and a half times, kept in whole numbers.
    if (2 * key.size() > 3 * longestOther) giveaways.push_back(e.Where() + " \"" + std::string(key) + '"');
  }
  EXPECT_TRUE(giveaways.empty()) << Join(giveaways);
}

TEST(QuestionBankTest, SharedFillInsFindTheOptionThatAMajorityPickWouldChoose) {
  // The scores of the first case by hand: in option 4, "has drunk", "drank" and "is making" each
  // stand in two other options, which makes 6. Option 1 has two such fill-ins, as "drinks" stands
  // alone, and gets 4. The second case keeps the options and changes only the right number, so the
  // lone top score now belongs to a wrong option.
  const struct {
    std::array<const char*, 4> options;
    int right;
    std::array<int, 4> shared;
    bool keyWins;
  } cases[] = {
      {{"drinks; drank; is making", "has drunk; had drunk; is making", "has drunk; drank; makes",
        "has drunk; drank; is making"},
       4, {4, 4, 4, 6}, true},
      {{"drinks; drank; is making", "has drunk; had drunk; is making", "has drunk; drank; makes",
        "has drunk; drank; is making"},
       1, {4, 4, 4, 6}, false},
      {{"went; had", "go; have", "have gone; were having", "had gone; have had"}, 2, {0, 0, 0, 0}, false},
      {{"leaves; will miss", "is leaving; miss ", "will have left; miss", "has left; will miss"},
       1, {1, 1, 1, 1}, false},
      {{"leaves; will miss", "is leaving; miss ", "leaves; miss", "has left; missed"}, 3, {1, 1, 2, 0}, true},
      {{"stops", "will stop", "stops", "stopped"}, 1, {1, 0, 1, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Join(Places(c.options.begin(), c.options.end())));
    EXPECT_EQ(SharedFillIns(c.options), c.shared);
    EXPECT_EQ(KeyWinsByMajority(c.options, c.right), c.keyWins);
  }
}

TEST(QuestionBankTest, NearestMissCountsTheGapsOfTheClosestWrongOption) {
  // In the second case option 1 differs from the right option 3 in its first gap alone, option 2
  // in its second alone and option 4 in all three, so the nearest is 1. In the last case "miss "
  // equals "miss" because padding is ignored.
  const struct {
    std::array<const char*, 4> options;
    int right;
    std::size_t nearest;
  } cases[] = {
      // Every wrong option off in two gaps: "was raining" and "heard" decide, "was waiting" is never needed.
      {{"rained; was waiting; was hearing", "was raining; waited; was hearing", "rained; waited; heard",
        "was raining; was waiting; heard"},
       4, 2},
      {{"was always taking; took; is using", "is always taking; has taken; is using",
        "is always taking; took; is using", "was always taking; has taken; uses"},
       3, 1},
      {{"went; had", "go; have", "have gone; were having", "had gone; have had"}, 2, 2},
      {{"leaves; will miss", "is leaving; miss ", "leaves; miss", "has left; missed"}, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Join(Places(c.options.begin(), c.options.end())));
    EXPECT_EQ(NearestMiss(c.options, c.right), c.nearest);
  }
}

TEST(QuestionBankTest, LopsidedGapsAreFoundInEntriesOfSeveralGapsOnly) {
  // The second case changes one fill-in of the first: "learn" and "am learning" then stand twice
  // each, and the gap is fair. The last case has three options alike but one gap only, so it is
  // not counted.
  const struct {
    std::array<const char*, 4> options;
    bool lopsided;
  } cases[] = {
      // "am learning" three times, "learn" once: drop option 1, and option 2 is the middle of the rest.
      {{"work; have worked; learn", "have been working; worked; am learning", "work; worked; am learning",
        "have been working; have worked; am learning"},
       true},
      {{"work; have worked; learn", "have been working; worked; am learning", "work; worked; am learning",
        "have been working; have worked; learn"},
       false},
      {{"went; had", "go; have", "have gone; were having", "had gone; have had"}, false},
      {{"play", "play", "play", "plays"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Join(Places(c.options.begin(), c.options.end())));
    EXPECT_EQ(HasLopsidedGap(c.options), c.lopsided);
  }
}

TEST(QuestionBankTest, NoGapOffersOneFillInThreeTimesAndAnotherOnce) {
  Places giveaways;
  for (const BankEntry& e : EntriesToJudge()) {
    if (HasLopsidedGap(e.entry->Options)) giveaways.push_back(e.Where() + " \"" + std::string(Key(*e.entry)) + '"');
  }
  EXPECT_TRUE(giveaways.empty()) << Join(giveaways);
}

// A gap where all four options agree asks nothing: the entry then tests one decision fewer than its gaps promise.
TEST(QuestionBankTest, EveryGapOffersAtLeastTwoFillIns) {
  Places settled;
  for (const BankEntry& e : EntriesToJudge()) {
    const auto fillIns = FillInTable(e.entry->Options);
    for (std::size_t gap = 0; gap < fillIns[0].size(); ++gap) {
      bool allSame = true;
      // A fill-in missing from an option counts as different, so a badly split option is not
      // reported here as a settled gap. The size test must come before the index.
      for (int o = 1; o < 4; ++o) allSame = allSame && gap < fillIns[o].size() && fillIns[o][gap] == fillIns[0][gap];
      if (allSame) settled.push_back(e.Where() + " gap " + std::to_string(gap + 1) + " \"" + fillIns[0][gap] + '"');
    }
  }
  EXPECT_TRUE(settled.empty()) << Join(settled);
}

TEST(QuestionBankTest, SomeWrongOptionMissesTheRightOneInOneGapAlone) {
  Places giveaways;
  for (const BankEntry& e : EntriesToJudge()) {
    // Entries with one gap pass whatever their options are. A result of 0, meaning a wrong option
    // that reads like the right one, passes too; finding that is the task of
    // NoOptionStandsTwiceInAnEntry.
    if (NearestMiss(e.entry->Options, e.entry->CorrectOption) > 1) {
      giveaways.push_back(e.Where() + " \"" + std::string(Key(*e.entry)) + '"');
    }
  }
  EXPECT_TRUE(giveaways.empty()) << Join(giveaways);
}

TEST(QuestionBankTest, TheRightOptionIsNeverTheOneThatSharesMostFillIns) {
  Places giveaways;
  for (const BankEntry& e : EntriesToJudge()) {
    if (KeyWinsByMajority(e.entry->Options, e.entry->CorrectOption)) {
      giveaways.push_back(e.Where() + " \"" + std::string(Key(*e.entry)) + '"');
    }
  }
  EXPECT_TRUE(giveaways.empty()) << Join(giveaways);
}

TEST(QuestionBankTest, EachOptionNumberIsTheRightOneEquallyOftenOnEveryRoad) {
  for (int road = 1; road <= kRoadCount; ++road) {
    SCOPED_TRACE("road " + std::to_string(road));
    std::map<int, int> timesRight;
    for (const BankEntry& e : AllEntries()) {
      if (e.road == road) ++timesRight[e.entry->CorrectOption];
    }
    // The entries of a road divided by the four option numbers: 3 for road 1, 5 for road 2 and 7
    // for road 3. Changing one CorrectOption upsets two counts, so another entry of the same road
    // must change to make up for it.
    const int share = StepsOfRoad(road) * kVariantsPerStep / 4;
    EXPECT_EQ(timesRight, (std::map<int, int>{{1, share}, {2, share}, {3, share}, {4, share}}));
  }
}

// The entries a player meets: the variants drawn, the three entries the game has always asked left out.
std::vector<BankEntry> EntriesAsked() {
  // Of the 60 entries three given ones go, then the last variants still left. That makes 43: 8 on
  // road 1, 15 on road 2 and 20 on road 3.
  std::vector<BankEntry> entries = EntriesToJudge();
  std::erase_if(entries, [](const BankEntry& e) { return e.variant == kVariantsPerStep; });
  return entries;
}

std::string ShortName(const BankEntry& e) {
  return std::to_string(e.road) + "-" + std::to_string(e.step) + "-" + std::to_string(e.variant);
}

// Searches by the exact name and returns a copy. An unknown name throws, so a misspelt row in the
// table of cases fails the test instead of passing unnoticed.
GuessingStrategy StrategyNamed(std::string_view name) {
  for (GuessingStrategy& s : GuessingStrategies()) {
    if (s.name == name) return s;
  }
  throw std::invalid_argument(std::string(name));
}

// Takes a share between 0 and 1 and gives one decimal: 0.25 becomes "25.0". snprintf cuts off what
// does not fit, so the buffer cannot overflow.
std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 100 * share);
  return text;
}

TEST(QuestionBankTest, EachGuessingStrategyGivesTheOptionsTheChancesAStudentWouldHave) {
  const struct {
    const char* strategy;
    const char* text;
    std::array<const char*, 4> options;
    // The chance of each of the four options being picked, adding up to 1. Options that tie share
    // it equally: three equally long ones get a third each.
    Chances chances;
  } cases[] = {
      // Every wrong option changes one word of the first: it sits at the centre.
      {"the most words shared with the others", "- Where is Tom? - He ____ to the shop.",
       {"has gone", "has been", "goes", "had gone"}, {1, 0, 0, 0}},
      {"the fewest words shared with the others", "- Where is Tom? - He ____ to the shop.",
       {"has gone", "has been", "goes", "had gone"}, {0, 0, 1, 0}},
      {"the longest", "", {"has gone", "has been", "goes", "had gone"}, {1.0 / 3, 1.0 / 3, 0, 1.0 / 3}},
      {"the shortest", "", {"has gone", "has been", "goes", "had gone "}, {0, 0, 1, 0}},
      // "goes" is dropped, and two of the three equal lengths are kept.
      {"the middle length", "", {"has gone", "has been", "goes", "had gone"}, {1.0 / 3, 1.0 / 3, 0, 1.0 / 3}},
      {"the middle length", "", {"ab", "abc", "abcd", "abcde"}, {0, 0.5, 0.5, 0}},
      {"the most words", "", {"will have been living", "lived", "will live", "has lived"}, {1, 0, 0, 0}},
      // Four words, one, two and two: the one-word and the four-word options are dropped.
      {"the middle number of words", "", {"will have been living", "lived", "will live", "has lived"},
       {0, 0, 0.5, 0.5}},
      // Shared words: "has gone" 2, "has been" 1, "goes" 0, "had gone" 1.
      {"the middle in words shared", "", {"has gone", "has been", "goes", "had gone"}, {0, 0.5, 0, 0.5}},
      {"the fewest words", "", {"will have been living", "lived", "will live", "lives"}, {0, 0.5, 0, 0.5}},
      {"the most words of the text echoed", "- Have you seen Anna? - Yes, I ____ her on Monday.",
       {"have seen", "had seen", "saw", "was seeing"}, {1, 0, 0, 0}},
      {"the fewest words of the text echoed", "- Have you seen Anna? - Yes, I ____ her on Monday.",
       {"have seen", "had seen", "saw", "was seeing"}, {0, 0, 0.5, 0.5}},
      {"`am and stative -ing struck out", "I ____ this book.",
       {"`am reading", "am knowing", "know", "is belonging"}, {0, 0, 1, 0}},
      {"`am and stative -ing struck out", "I ____ it.", {"`am liking", "am wanting", "is preferring", "`am owning"},
       {0.25, 0.25, 0.25, 0.25}},
      {"option 3", "", {"a", "b", "c", "d"}, {0, 0, 1, 0}},
      {"not option 3", "", {"a", "b", "c", "d"}, {1.0 / 3, 1.0 / 3, 0, 1.0 / 3}},
      {"not the longest", "", {"has gone", "has been", "goes", "had gone"}, {0, 0, 1, 0}},
      // The two of the middle length are struck out, and the longest and the shortest are left.
      {"not the middle length", "", {"ab", "abc", "abcd", "abcde"}, {0.5, 0, 0, 0.5}},
      // Gap 1 splits two and two, gap 2 three ways: "had" stands twice, "has" and "have" once each.
      {"the majority fill-in of each gap", "",
       {"is; had", "is; has", "was; had", "was; have"}, {0.5, 0, 0.5, 0}},
      {"the minority fill-in of each gap", "",
       {"is; had", "is; has", "was; had", "was; have"}, {0, 0.5, 0, 0.5}},
      {"the most fill-ins shared", "", {"is; had", "is; has", "was; had", "was; have"}, {0.5, 0, 0.5, 0}},
      {"the fewest fill-ins shared", "", {"is; had", "is; has", "was; had", "was; have"}, {0, 0.5, 0, 0.5}},
      {"the second longest", "", {"has gone", "goes", "had been going", "went"}, {1, 0, 0, 0}},
      {"the third longest", "", {"has gone", "goes", "had been going", "went"}, {0, 0.5, 0, 0.5}},
      {"the second in number of words", "", {"will have been living", "lived", "will be living", "has lived"},
       {0, 0, 1, 0}},
      // Four, one, three and two words: two and a half on average, and two options half a word from it.
      {"the number of words nearest the average", "", {"will have been living", "lived", "will be living", "has lived"},
       {0, 0, 0.5, 0.5}},
      {"the length nearest the average", "", {"ab", "abc", "abcd", "abcdefghi"}, {0, 0, 1, 0}},
      // Letters to change into the other three: 11, 16, 19 and 12.
      {"the fewest letters to change into the others", "", {"has gone", "has been", "goes", "had gone"}, {1, 0, 0, 0}},
      {"the most letters to change into the others", "", {"has gone", "has been", "goes", "had gone"}, {0, 0, 1, 0}},
      {"the fewest words to change into the others", "", {"will have gone", "will go", "has gone", "went"},
       {0, 0.5, 0.5, 0}},
      {"the most letters shared with the others", "", {"has gone", "has been", "goes", "had gone"}, {1, 0, 0, 0}},
      {"the most letter pairs shared with the others", "", {"has gone", "has been", "goes", "had gone"}, {1, 0, 0, 0}},
      // "goes" shares the fewest words and letters and needs the most letters and words to change: the odd one out.
      {"the odd one out", "", {"has gone", "has been", "goes", "had gone"}, {0, 0, 1, 0}},
      {"not the odd one out", "", {"has gone", "has been", "goes", "had gone"}, {1.0 / 3, 1.0 / 3, 0, 1.0 / 3}},
      // Each option is alike the others in the same measure: none stands out.
      {"the odd one out", "", {"a", "b", "c", "d"}, {0.25, 0.25, 0.25, 0.25}},
      // First fill-ins of 11, 11, 7 and 7 letters; last ones of 4, 11, 4 and 11.
      {"the longest first fill-in", "", {"was running; fell", "was running; was falling", "had run; fell",
                                         "had run; was falling"}, {0.5, 0.5, 0, 0}},
      {"the shortest last fill-in", "", {"was running; fell", "was running; was falling", "had run; fell",
                                         "had run; was falling"}, {0.5, 0, 0.5, 0}},
      // Seven, zero, three and minus four letters.
      {"the first fill-in longest against the last", "",
       {"was running; fell", "was running; was falling", "had run; fell", "had run; was falling"}, {1, 0, 0, 0}},
      // Two, zero, zero and minus one words.
      {"the first fill-in longest against the last in words", "",
       {"had been running; fell", "was running; was falling", "ran; fell", "ran; was falling"}, {1, 0, 0, 0}},
      {"the first in alphabetical order", "", {"has gone", "has been", "goes", "had gone"}, {0, 0, 1, 0}},
      {"the last in alphabetical order", "", {"has gone", "has been", "goes", "had gone"}, {1, 0, 0, 0}},
      // Three of the four signs of "goes" stand in the text, half or less of the others'.
      {"the most letters of the text echoed", "- Where is Tom? - He ____ to the shop.",
       {"has gone", "has been", "goes", "had gone"}, {0, 0, 1, 0}},
      {"the nearest to option 1 by fill-ins", "", {"is; had", "is; has", "was; had", "was; have"}, {0, 0.5, 0.5, 0}},
      {"the farthest from option 1 by fill-ins", "", {"is; had", "is; has", "was; had", "was; have"}, {0, 0, 0, 1}},
      {"the nearest to option 4 by words", "", {"has gone", "has been", "goes", "had gone"}, {1, 0, 0, 0}},
      {"the farthest from option 4 by words", "", {"has gone", "has been", "goes", "had gone"}, {0, 0.5, 0.5, 0}},
      // "`am looking" struck out, then the shortest and the longest of the rest.
      {"odd forms and the length extremes struck out, then the most words shared", "",
       {"`am looking", "look", "have been looking", "was looking"}, {0, 0, 0, 1}},
      // Every option looks odd, so none is struck out.
      {"odd forms struck out, then the fewest letters to change", "",
       {"`am looking", "`am liking", "`am seeing", "`am going"}, {0, 1, 0, 0}},
      // "have been going" shares the most letters but is the farthest from the others.
      {"the farthest struck out, then the most letters shared", "", {"have been going", "been", "gone", "go"},
       {0, 0, 1, 0}},
      // "have" as a word, not as a part of "having"; "`am" is not "am".
      {"an option with \"have\"", "", {"have had", "had", "have been having", "`am having"}, {0.5, 0, 0.5, 0}},
      {"the most \"had\"", "", {"had had", "had been", "has had", "have"}, {1, 0, 0, 0}},
      {"not an option with \"will\"", "", {"will go", "go", "will have gone", "went"}, {0, 0.5, 0, 0.5}},
      {"an option with \"am\"", "", {"`am going", "go", "will go", "went"}, {0.25, 0.25, 0.25, 0.25}},
      // "is; had" and "was; have been" are the length extremes; "had" is the majority in the second gap.
      {"the length extremes struck out, then the majority fill-in", "",
       {"is; had", "is; has", "was; had", "was; have been"}, {0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.strategy) + ": " + Join(Places(c.options.begin(), c.options.end())));
    // The 1 fills the place of the right option's number. The expected chances depend on the text
    // and the options alone, as they must for a guesser who does not know the answer.
    const Chances chances = StrategyNamed(c.strategy).choose({c.text, c.options, 1});
    // Thirds have no exact binary form, so the chances are compared with a small tolerance.
    for (int o = 0; o < 4; ++o) EXPECT_NEAR(chances[o], c.chances[o], 1e-9) << "option " << o + 1;
  }
}

// What a strategy scores on the entries a player meets, over all roads and on each road alone.
struct StrategyScore {
  std::string name;
  std::vector<Chances> chances;  // one per entry asked, in the order of EntriesAsked()
};

// Plays the plain strategies first and then the learners, which choose among rules by how these
// did on other questions. The results share one shape, so the caller can score both kinds alike.
// The list must be the same one the caller scores with, because chances are matched to entries by
// index alone.
std::vector<StrategyScore> PlayEveryStrategy(const std::vector<BankEntry>& asked) {
  const auto play = [&](const std::vector<GuessingStrategy>& strategies) {
    std::vector<StrategyScore> played;
    for (const GuessingStrategy& s : strategies) {
      StrategyScore score{s.name, {}};
      for (const BankEntry& e : asked) score.chances.push_back(s.choose(*e.entry));
      played.push_back(std::move(score));
    }
    return played;
  };
  std::vector<StrategyScore> played = play(GuessingStrategies());
  std::vector<int> right;
  // Turned to count from 0, since it is used to index the four chances.
  for (const BankEntry& e : asked) right.push_back(e.entry->CorrectOption - 1);
  for (const LearningStrategy& learner : LearningStrategies()) {
    std::vector<std::vector<Chances>> rules;
    // Gives rules[rule][question], in the order of learner.rules and of the entries asked. The
    // chances can be moved out because the played list is a temporary that ends with this loop.
    for (StrategyScore& rule : play(learner.rules)) rules.push_back(std::move(rule.chances));
    StrategyScore score{learner.name, {}};
    for (std::size_t q = 0; q < asked.size(); ++q) {
      // Every other question stands for those played before this one, as if it came last.
      std::vector<std::size_t> learnt;
      for (std::size_t other = 0; other < asked.size(); ++other) {
        // Leaves out the question being played; otherwise its own answer would be among those
        // learnt from and the score would be too high. A learner tied to one road learns only from
        // questions of that road.
        if (other != q && (!learner.sameRoad || asked[other].road == asked[q].road)) learnt.push_back(other);
      }
      score.chances.push_back(PlayBestSoFar(rules, right, learnt, q));
    }
    played.push_back(std::move(score));
  }
  return played;
}

TEST(QuestionBankTest, ALearnerPlaysTheRulesThatPaidBestOnTheQuestionsLearntFrom) {
  // Three questions, right options 2, 2 and 4, played by two rules: "always 2" and "2 or 4 alike".
  const std::vector<int> right = {1, 1, 3};
  // Indexed by rule, then question, then option, in the same shape that PlayEveryStrategy()
  // builds.
  const std::vector<std::vector<Chances>> rules = {
      {{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}},
      {{0, 0.5, 0, 0.5}, {0, 0.5, 0, 0.5}, {0, 0.5, 0, 0.5}},
  };
  const struct {
    std::vector<std::size_t> learnt;
    std::size_t question;
    Chances chances;
  } cases[] = {
      {{0, 1}, 2, {0, 1, 0, 0}},        // "always 2" paid 2, the other 1
      {{1, 2}, 0, {0, 0.75, 0, 0.25}},  // each paid 1: both are played
      {{2}, 0, {0, 0.5, 0, 0.5}},       // only "2 or 4 alike" paid
      {{}, 1, {0, 0.75, 0, 0.25}},      // nothing learnt yet: both rules alike
  };
  for (const auto& c : cases) {
    // Rules that tie are averaged. When both paid 1, option 2 gets (1 + 0.5) / 2 = 0.75 and option
    // 4 gets (0 + 0.5) / 2 = 0.25. With nothing learnt both stand at zero, which is the same tie.
    const Chances played = PlayBestSoFar(rules, right, c.learnt, c.question);
    for (int o = 0; o < 4; ++o) EXPECT_NEAR(played[o], c.chances[o], 1e-9) << "question " << c.question;
  }
}

// A student who knows no tense, playing the entries players meet, should do little better than a blind guess (25 %):
// at most 30 % over the whole bank, 35 % on the fewer entries of one road.
TEST(QuestionBankTest, NoWayOfGuessingWithoutTheTensesBeatsChanceByMuch) {
  const std::vector<BankEntry> asked = EntriesAsked();
  // Road 0 stands for the whole bank. Road 1 has only eight entries asked, so a single certain hit
  // there adds 12.5 points to the score, while over all 43 it adds about 2.3.
  const struct {
    std::string scope;
    int road;
    double ceiling;
  } scopes[] = {{"all roads", 0, 0.30}, {"road 1", 1, 0.35}, {"road 2", 2, 0.35}, {"road 3", 3, 0.35}};
  std::string table = "expected score, %";
  table.resize(70, ' ');
  table += "     all  road 1  road 2  road 3\n";
  for (const StrategyScore& strategy : PlayEveryStrategy(asked)) {
    std::string row = strategy.name;
    // Pads short names to 70 characters to line up with the heading, but never cuts a longer one;
    // such a row just has its figures further to the right.
    row.resize(std::max<std::size_t>(row.size(), 70), ' ');
    for (const auto& scope : scopes) {
      double score = 0;
      int entries = 0;
      Places certain;
      for (std::size_t q = 0; q < asked.size(); ++q) {
        const BankEntry& e = asked[q];
        if (scope.road != 0 && e.road != scope.road) continue;
        // The chance put on the right option is the expected score for that question. Averaging
        // these gives an exact figure without any random draws, so the test has the same outcome
        // on each run.
        const double chance = strategy.chances[q][e.entry->CorrectOption - 1];
        score += chance;
        ++entries;
        // Lists the entries the strategy solves outright, allowing for rounding. These are the
        // first to look at when a score passes its ceiling.
        if (chance > 1 - 1e-9) certain.push_back(ShortName(e));
      }
      // Needs at least one entry in the scope. An empty road would give 0 / 0, which is not a
      // number and fails the comparison below.
      score /= entries;
      const std::string cell = Percent(score);
      // Fills each cell to eight characters, the width of the headings: "25.0" gets four spaces.
      // The limit of 7 keeps at least one space and stops the subtraction from wrapping below
      // zero.
      row += std::string(8 - std::min<std::size_t>(cell.size(), 7), ' ') + cell;
      EXPECT_LE(score, scope.ceiling) << '"' << strategy.name << "\" scores " << Percent(score) << " % over "
                                      << scope.scope << ", the right option for certain in "
                                      << (certain.empty() ? "no entry" : Join(certain));
    }
    table += row + "\n";
  }
  // Printed whether or not a ceiling was passed, as the EXPECT checks do not stop the test. It
  // shows how close each strategy comes.
  std::cout << table;
}

// The form of a fill-in, told by its auxiliaries; an empty name for what is none of the twelve (going to, used to,
// would) or a bare form whose tense its spelling does not show.
std::string FormOf(std::string_view fillIn) {
  // Pronouns and adverbs that may stand between the auxiliaries and the verb. With them removed,
  // "have you been waiting" becomes "have been waiting", and the checks below can go by fixed
  // positions.
  static const std::set<std::string> besides = {"i",    "you",     "he",    "she",   "it",    "we",
                                                "they", "just",    "already", "never", "ever", "always"};
  std::vector<std::string> w = WordsOf(fillIn);
  std::erase_if(w, [](const std::string& word) { return besides.count(word) > 0; });
  // Must come before the checks below, which read w[0] freely.
  if (w.empty()) return "";
  const auto in = [](const std::string& word, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* item) { return word == item; });
  };
  // Asks for more than four letters, so a short word such as "sing" is not taken for an -ing form.
  // The bounds test lets callers ask for a position that may not exist.
  const auto ing = [&](std::size_t i) { return i < w.size() && w[i].size() > 4 && w[i].ends_with("ing"); };
  const auto is = [&](std::size_t i, const char* word) { return i < w.size() && w[i] == word; };
  // Tested first, because "will have been teaching" also holds "have" and "been". Within each
  // group the continuous form is tried before the plain one, as it needs more words to match.
  if (in(w[0], {"will", "won`t"})) {
    if (is(1, "have")) return is(2, "been") && ing(3) ? "future perfect continuous" : "future perfect";
    return is(1, "be") && ing(2) ? "future continuous" : "future simple";
  }
  // Needs a second word: "had" alone could be a main verb, so it gets no name. The same goes for
  // "have" and "has" below.
  if (in(w[0], {"had", "hadn`t"}) && w.size() > 1) {
    return is(1, "been") && ing(2) ? "past perfect continuous" : "past perfect";
  }
  if (in(w[0], {"have", "has", "haven`t", "hasn`t"}) && w.size() > 1) {
    return is(1, "been") && ing(2) ? "present perfect continuous" : "present perfect";
  }
  if (in(w[0], {"was", "were", "wasn`t", "weren`t"}) && ing(1)) return "past continuous";
  // "going" is shut out, so "is going to rain" gets no name instead of counting as a present
  // continuous.
  if (in(w[0], {"am", "`am", "is", "are", "isn`t", "aren`t"}) && ing(1) && !is(1, "going")) return "present continuous";
  if (in(w[0], {"did", "didn`t"})) return "past simple";
  if (in(w[0], {"do", "does", "don`t", "doesn`t"})) return "present simple";
  // From here on only a single word can be named, by its ending. "missed" is told by its -ed,
  // while an irregular past such as "went" falls through to the empty name.
  if (w.size() == 1 && w[0].ends_with("ed")) return "past simple";
  // "was", "has" and "is" end in s too, but the ending does not mark a present simple main verb
  // there, so they are left unnamed.
  if (w.size() == 1 && w[0].ends_with("s") && !in(w[0], {"was", "has", "is"})) return "present simple";
  return "";
}

TEST(QuestionBankTest, TheFormOfAFillInIsToldByItsAuxiliaries) {
  // Each named form has at least one row, and the last four rows must give no name. "have just
  // made" and "didn`t you come" also show that an adverb or a pronoun in between does not matter.
  const struct {
    const char* fillIn;
    const char* form;
  } cases[] = {
      {"will have been teaching", "future perfect continuous"}, {"will have left", "future perfect"},
      {"will be lying", "future continuous"},                   {"won`t answer", "future simple"},
      {"had been standing", "past perfect continuous"},         {"hadn`t seen", "past perfect"},
      {"have you been waiting", "present perfect continuous"},  {"have just made", "present perfect"},
      {"was having", "past continuous"},                        {"`am visiting", "present continuous"},
      {"didn`t you come", "past simple"},                       {"missed", "past simple"},
      {"don`t know", "present simple"},                         {"works", "present simple"},
      {"is going to rain", ""},                                 {"used to have", ""},
      {"had", ""},                                              {"was", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormOf(c.fillIn), c.form) << '"' << c.fillIn << '"';
}

// Whichever variants come up, the bank as a whole asks every form: the simple, continuous, perfect and perfect
// continuous of the present, the past and the future.
TEST(QuestionBankTest, TheRightOptionsOfTheVariantsDrawnTakeAllTwelveForms) {
  // Starts with all twelve names and strikes out those met, so what is left is the failure
  // message. The names are put together from time and aspect and must be spelt exactly as FormOf()
  // returns them.
  std::set<std::string> missing;
  for (const char* time : {"present", "past", "future"}) {
    for (const char* aspect : {" simple", " continuous", " perfect", " perfect continuous"}) {
      missing.insert(std::string(time) + aspect);
    }
  }
  for (const BankEntry& e : AllEntries()) {
    if (e.variant == kVariantsPerStep) continue;
    // Each fill-in of a right option counts, not just the first. One without a recognised form
    // gives an empty string, which is not in the set, so erasing it changes nothing.
    for (const std::string& fillIn : FillInsOf(Shown(Key(*e.entry)))) missing.erase(FormOf(fillIn));
  }
  EXPECT_TRUE(missing.empty()) << Join(Places(missing.begin(), missing.end()));
}

// Three variants in each of the 15 steps make 45 entries, and 45 / 4 is 11.25. The most even split
// is thus 12 for one number and 11 for the other three. The given entries among these variants are
// counted as well.
TEST(QuestionBankTest, EachOptionNumberIsTheRightOneElevenOrTwelveTimesInTheVariantsDrawn) {
  std::map<int, int> timesRight;
  for (const BankEntry& e : AllEntries()) {
    if (e.variant < kVariantsPerStep) ++timesRight[e.entry->CorrectOption];
  }
  for (int option = 1; option <= 4; ++option) {
    // A number that is never right is created here with a count of zero, and so fails the lower
    // limit.
    EXPECT_GE(timesRight[option], 11) << "option " << option;
    EXPECT_LE(timesRight[option], 12) << "option " << option;
  }
}

// A player who meets a step again in another game must not find its right option where it stood the last time.
TEST(QuestionBankTest, TheRightOptionMovesBetweenTheVariantsDrawnOfAStep) {
  // Collects the distinct right numbers of each step. Three drawn variants with 2, 2 and 4 give a
  // set of two and pass; 2, 2 and 2 give a set of one and fail.
  std::map<std::pair<int, int>, std::set<int>> places;
  for (const BankEntry& e : AllEntries()) {
    if (e.variant < kVariantsPerStep) places[{e.road, e.step}].insert(e.entry->CorrectOption);
  }
  for (const auto& [step, numbers] : places) {
    EXPECT_GT(numbers.size(), 1u) << "road " << step.first << " step " << step.second;
  }
}

}  // namespace
}  // namespace game
