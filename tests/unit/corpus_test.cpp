// Round trip over real code: every .rs file of the crate sources Debian installs under
// /usr/share/cargo/registry (when present) lexes, prints and lexes back to the same tokens,
// and every struct, enum and union in them (nested in modules and bodies too) parses as a derive
// input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "rust/item_scan.h"
#include "rust/lexer.h"
#include "rust/printer.h"
#include "rust/source_map.h"
#include "rust/syntax/parse.h"

namespace rs {
namespace {

constexpr const char* kCorpus = "/usr/share/cargo/registry";

bool same_tokens(const TokenStream& a, const TokenStream& b, size_t& at) {
  const auto& x = a.tokens();
  const auto& y = b.tokens();
  for (at = 0; at < x.size() && at < y.size(); ++at) {
    const Token& s = x[at];
    const Token& t = y[at];
    if (s.kind != t.kind || s.text != t.text || s.raw != t.raw || s.group_size != t.group_size ||
        (s.is_punct() && s.spacing != t.spacing) || (s.is_group() && s.delimiter != t.delimiter) ||
        (s.is_literal() && s.lit != t.lit)) {
      return false;
    }
  }
  return x.size() == y.size();
}

// The edition of the crate directory directly under the corpus root that holds `path`.
Edition edition_of(const std::filesystem::path& path) {
  std::filesystem::path crate = kCorpus;
  crate /= *std::next(path.lexically_relative(kCorpus).begin(), 0);
  std::ifstream manifest(crate / "Cargo.toml");
  std::string line;
  while (std::getline(manifest, line)) {
    if (line.rfind("edition", 0) != 0) continue;
    if (line.find("2015") != std::string::npos) return Edition::E2015;
    if (line.find("2018") != std::string::npos) return Edition::E2018;
    return Edition::E2021;
  }
  return Edition::E2015;  // cargo's default when the manifest names none
}

std::string where(const SourceMap& map, Span s) {
  if (!map.has_position(s)) return "?";
  const SpanInfo& i = map.info(s);
  LineColumn lc = map.position(i.file, i.lo);
  return map.file_name(i.file) + ":" + std::to_string(lc.line) + ":" + std::to_string(lc.column);
}

TEST(Corpus, RealCodeRoundTripsAndParses) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(kCorpus, ec)) GTEST_SKIP() << kCorpus << " is absent";
  size_t files = 0, tokens = 0, lex_failures = 0, round_trip_failures = 0, items = 0,
         parse_failures = 0;
  for (fs::recursive_directory_iterator it(kCorpus, ec), end; it != end; it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file(ec) || it->path().extension() != ".rs") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ++files;
    SourceMap map;
    uint32_t file = map.add_file(it->path().string(), text.str());
    auto lexed = lex(map, file, edition_of(it->path()));
    if (!lexed.ok()) {
      ++lex_failures;
      ADD_FAILURE() << where(map, lexed.error().start) << ": " << lexed.error().message;
      continue;
    }
    tokens += lexed->size();
    std::string printed = print(*lexed);
    auto relexed = lex_template(printed);
    size_t at = 0;
    if (!relexed.ok() || !same_tokens(*lexed, *relexed, at)) {
      ++round_trip_failures;
      ADD_FAILURE() << it->path() << ": printout does not lex back to the same tokens"
                    << (relexed.ok() ? " at token " + std::to_string(at)
                                     : ": " + relexed.error().message);
      continue;
    }
    for (TokenSlice item : type_items(*lexed)) {
      ++items;
      auto parsed = parse_derive_input(item);
      if (!parsed.ok()) {
        ++parse_failures;
        ADD_FAILURE() << where(map, parsed.error().start) << ": " << parsed.error().message;
      }
    }
  }
  std::cout << "corpus: " << files << " files, " << tokens << " tokens, " << lex_failures
            << " lex failures, " << round_trip_failures << " round-trip failures; " << items
            << " struct/enum/union items, " << parse_failures << " parse failures\n";
}

}  // namespace
}  // namespace rs
