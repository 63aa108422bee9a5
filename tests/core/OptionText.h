#pragma once
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// An option shown with a trailing space reads the same as one without.
inline std::string_view Shown(std::string_view option) {
  while (!option.empty() && option.back() == ' ') option.remove_suffix(1);
  return option;
}

inline std::vector<std::string> FillInsOf(std::string_view option) {
  std::vector<std::string> fillIns;
  std::size_t start = 0;
  for (std::size_t separator; (separator = option.find("; ", start)) != std::string_view::npos; start = separator + 2) {
    fillIns.emplace_back(option.substr(start, separator - start));
  }
  fillIns.emplace_back(option.substr(start));
  return fillIns;
}

// Lower-case words; the backquote belongs to its word, so "didn`t" and "`am" stay whole.
inline std::vector<std::string> WordsOf(std::string_view s) {
  std::vector<std::string> words;
  std::string word;
  for (char c : s) {
    if (std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '`') {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace game
