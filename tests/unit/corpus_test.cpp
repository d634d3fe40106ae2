// Round trip over real code: every .rs file of the crate sources Debian installs under
// /usr/share/cargo/registry (when present), lexed and parsed by the edition of its crate's
// Cargo.toml, lexes, prints and lexes back to the same tokens, and every struct, enum and union
// in them (nested in modules and bodies too) parses as a derive input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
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
    size_t open = line.find('"');
    size_t close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) continue;
    if (auto edition = edition_named(line.substr(open + 1, close - open - 1))) return *edition;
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
  struct Counts {
    size_t files = 0, tokens = 0, lex_failures = 0, round_trip_failures = 0, items = 0,
           parse_failures = 0;
  };
  std::map<Edition, Counts> by_edition;
  for (fs::recursive_directory_iterator it(kCorpus, ec), end; it != end; it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file(ec) || it->path().extension() != ".rs") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const Edition edition = edition_of(it->path());
    Counts& n = by_edition[edition];
    ++n.files;
    SourceMap map;
    uint32_t file = map.add_file(it->path().string(), text.str());
    auto lexed = lex(map, file, edition);
    if (!lexed.ok()) {
      ++n.lex_failures;
      ADD_FAILURE() << where(map, lexed.error().start) << ": " << lexed.error().message;
      continue;
    }
    n.tokens += lexed->size();
    auto relexed = lex(map, map.add_file("printed.rs", print(*lexed)), edition);
    size_t at = 0;
    if (!relexed.ok() || !same_tokens(*lexed, *relexed, at)) {
      ++n.round_trip_failures;
      ADD_FAILURE() << it->path() << ": printout does not lex back to the same tokens"
                    << (relexed.ok() ? " at token " + std::to_string(at)
                                     : ": " + relexed.error().message);
      continue;
    }
    for (TokenSlice item : type_items(*lexed)) {
      ++n.items;
      auto parsed = parse_derive_input(item, edition);
      if (!parsed.ok()) {
        ++n.parse_failures;
        ADD_FAILURE() << where(map, parsed.error().start) << ": " << parsed.error().message;
      }
    }
  }
  for (const auto& [edition, n] : by_edition) {
    std::cout << "corpus, edition " << edition_name(edition) << ": " << n.files << " files, "
              << n.tokens << " tokens, " << n.lex_failures << " lex failures, "
              << n.round_trip_failures << " round-trip failures; " << n.items
              << " struct/enum/union items, " << n.parse_failures << " parse failures\n";
  }
}

}  // namespace
}  // namespace rs
