/*
 * Searches UTF-8 memos for a text and works out which memo to show and which characters to select.
 * Find and FindNext pick a row through SearchMemos, have the caller's callback show it, then
 * search the two box texts it returns with SelectFirst, since those can differ from the joined
 * lines that picked the row. No search position is kept here: the caller hands the last outcome's
 * next_position back to FindNext. Matching works on byte offsets, while the outcome counts
 * characters.
 */
#include "notebook/memo_search.h"

#include <algorithm>

namespace notebook {

namespace {

// True for each byte that is not a UTF-8 continuation byte (10xxxxxx), so counting these bytes
// counts characters; a stray 0xFF counts as one too.
bool IsLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t CharCount(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), IsLead));
}

// The byte offset of character `chars` (or the end).
std::size_t ByteOffset(std::string_view s, std::size_t chars) {
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    if (IsLead(s[i])) {
      if (chars == 0) return i;
      --chars;
    }
  }
  return s.size();
}

// Each capital has the same UTF-8 length as its small letter, which FindText relies on. Letters
// outside these ranges, such as é, are compared as they are.
char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= U'ａ' && c <= U'ｚ') return c - 0x20;             // full-width Latin
  // Final sigma has no capital 0x20 below it, so it stays unchanged and does not match Σ.
  if (c >= U'α' && c <= U'ω' && c != U'ς') return c - 0x20;  // Greek
  if (c >= U'а' && c <= U'я') return c - 0x20;               // Cyrillic
  if (c == U'ё') return U'Ё';
  if (c >= U'ⅰ' && c <= U'ⅹ') return c - 0x10;  // small Roman numerals
  return c;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool Contains(std::string_view haystack, const FindQuery& q) { return FindText(haystack, q).has_value(); }

bool MemoHolds(const MemoRecord& memo, const FindQuery& q) {
  return Contains(memo.title, q) || Contains(JoinedText(memo), q);
}

// Selects the first match in the title box, else in the memo text.
void SelectFirst(const ShownMemo& shown, const FindQuery& q, FindOutcome& out) {
  const std::size_t length = CharCount(q.text);
  if (const auto at = FindText(shown.title_box, q)) {
    out.found_in = FoundIn::kTitleBox;
    out.sel_start = *at;
    out.sel_length = length;
    out.next_position = 1;
  } else if (const auto in_text = FindText(shown.memo_box, q)) {
    out.found_in = FoundIn::kMemoBox;
    out.sel_start = *in_text;
    out.sel_length = length;
    // One more than the character after the match, as 0 is taken: "paper" in "牛乳とPaper" is at 3
    // with length 5, giving 9, and FindNext resumes at character 8.
    out.next_position = static_cast<int>(*in_text + length + 1);
  } else {
    // Reached when the text matched only in the joined lines; the 0 makes the next FindNext leave
    // this memo.
    out.found_in = FoundIn::kNothing;
    out.next_position = 0;
  }
}

}  // namespace

std::string UpperForSearch(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    // The length test comes first so that the scan of the continuation bytes cannot run past the
    // end of the text.
    const bool whole = n > 0 && i + n <= text.size() &&
                       std::none_of(text.begin() + i + 1, text.begin() + i + n, [](char c) { return IsLead(c); });
    if (!whole) {  // four-byte characters and stray bytes hold no letters: copied
      out += text[i++];
      continue;
    }
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three. EF BD 81
    // thus decodes to U+FF41 (ａ).
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    Encode(Upper(c), out);
    i += n;
  }
  return out;
}

std::optional<std::size_t> FindText(std::string_view haystack, const FindQuery& q, std::size_t from) {
  // std::string's find would match an empty text at once, so every memo would seem to hold it.
  if (q.text.empty()) return std::nullopt;
  const std::size_t start = ByteOffset(haystack, from);
  std::size_t at;
  if (q.match_case) {
    at = haystack.find(q.text, start);
  } else {
    // Upper-casing keeps every character's length, so byte offsets agree.
    at = UpperForSearch(haystack).find(UpperForSearch(q.text), start);
  }
  if (at == std::string_view::npos) return std::nullopt;
  return CharCount(haystack.substr(0, at));
}

std::string JoinedText(const MemoRecord& memo) {
  std::string out;
  for (const auto& l : memo.lines) out += l;
  return out;
}

std::optional<std::size_t> SearchMemos(std::span<const MemoRecord> memos, std::size_t start_row,
                                       const FindQuery& query) {
  for (std::size_t row = start_row; row < memos.size(); ++row) {
    if (MemoHolds(memos[row], query)) return row;
  }
  return std::nullopt;
}

FindOutcome Find(std::span<const MemoRecord> memos, const FindQuery& query, const ShowRow& show) {
  FindOutcome out;
  if (query.text.empty()) return out;
  if (memos.empty()) {
    out.message = kTextNotFound;
    return out;
  }
  const auto row = SearchMemos(memos, 0, query);
  out.shown_row = row ? *row : memos.size() - 1;
  const ShownMemo shown = show(*out.shown_row);
  if (!row) {
    out.message = kTextNotFound;
    return out;
  }
  SelectFirst(shown, query, out);
  return out;
}

FindOutcome FindNext(std::span<const MemoRecord> memos, const FindQuery& query, std::size_t current_row,
                     int next_position, const ShownMemo& current, const ShowRow& show) {
  FindOutcome out;
  if (query.text.empty()) return out;
  if (next_position > 0) {
    if (const auto at = FindText(current.memo_box, query, static_cast<std::size_t>(next_position - 1))) {
      const std::size_t length = CharCount(query.text);
      out.found_in = FoundIn::kMemoBox;
      out.sel_start = *at;
      out.sel_length = length;
      out.next_position = static_cast<int>(*at + length + 1);
      return out;
    }
  }
  // Tested before searching, so the last row gives its own message; next_position stays 0 and a
  // repeated call ends here again.
  if (current_row + 1 >= memos.size()) {
    out.message = kNoMoreText;
    return out;
  }
  const auto row = SearchMemos(memos, current_row + 1, query);
  if (!row) {
    // The memo shown stays, with its first match selected again.
    SelectFirst(current, query, out);
    out.message = kTextNotFound;
    return out;
  }
  out.shown_row = *row;
  SelectFirst(show(*row), query, out);
  return out;
}

std::vector<std::string> FindHistory::Offered() const {
  std::vector<std::string> offered;
  for (const auto& e : entries_) {
    if (offered.size() == 5) break;
    if (!e.empty()) offered.push_back(e);
  }
  return offered;
}

void FindHistory::Remember(std::string text) {
  // Starting from the offered entries drops empty ones and any sixth: after a, b, b, c, d, e,
  // remembering f replaces e.
  std::vector<std::string> list = Offered();
  list.push_back(std::move(text));
  entries_ = std::move(list);
}

}  // namespace notebook
