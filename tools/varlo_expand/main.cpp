// varlo-expand: shows what the derives generate for a Rust file, on stable Rust, with
// rustc-style diagnostics.
//
//   varlo-expand --tokens FILE.rs     the file's tokens in canonical form
//   varlo-expand --parse FILE.rs      parse every top-level struct, enum and union
//   varlo-expand [--derive NAME] [--env NAME=VALUE]... [--format] FILE.rs
//                                     run each derive as rustc would and print its output
//   varlo-expand --decode FILE.bin    print a core answer the proc-macro crate captured
//                                     (VARLO_DERIVE_CAPTURE_DIR), to compare the two paths
//
// Every mode takes `--edition YEAR`: the file is lexed (and for --parse, parsed) by the rules
// of that edition, as rustc does for a crate of that edition.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "abi/wire.h"
#include "rust/item_scan.h"
#include "rust/lexer.h"
#include "rust/literal.h"
#include "rust/printer.h"
#include "rust/source_map.h"
#include "rust/syntax/parse.h"
#include "rust/utf8.h"
#include "src/env.h"
#include "src/lib.h"

namespace {

// 1 means the file was processed but an item failed to parse or a derive reported an error. 2
// covers everything that prevents a result: bad arguments, an unreadable file, a lexing error, an
// answer that does not decode, or an exception.
constexpr int kExitOk = 0;
constexpr int kExitDiagnostics = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: varlo-expand [--edition YEAR] --tokens FILE.rs\n"
    "       varlo-expand [--edition YEAR] --parse FILE.rs\n"
    "       varlo-expand [--edition YEAR] [--derive NAME] [--env NAME=VALUE]... [--format] "
    "FILE.rs\n"
    "       varlo-expand --decode FILE.bin\n"
    "\n"
    "  --edition YEAR  lex FILE.rs by the rules of Rust edition YEAR: 2015, 2018, 2021 or 2024\n"
    "                  (default 2021); --parse also takes the edition's keywords, --format\n"
    "                  passes it to rustfmt; --decode accepts it and has no use for it\n"
    "  --help          print this text\n";

// --env settings first, then the process environment; text that is not UTF-8 is unset.
class ToolEnv : public varlo::Env {
 public:
  explicit ToolEnv(std::vector<std::pair<std::string, std::string>> overrides)
      : overrides_(std::move(overrides)) {}

  std::optional<std::string> get(std::string_view name) const override {
    // Searched from the back so that the last setting wins: with `--env A=1 --env A=2` the value
    // is 2. An empty value, as in `--env A=`, counts as set and hides the process variable.
    for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it) {
      if (it->first == name) return it->second;
    }
    // Copied into a string because getenv needs a terminating NUL, which a string_view does not
    // promise.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value || !rs::utf8::is_valid(value)) return std::nullopt;
    return std::string(value);
  }

 private:
  std::vector<std::pair<std::string, std::string>> overrides_;
};

struct Options {
  // Each mode flag overwrites the one before it, so the last on the command line decides.
  enum class Mode { Expand, Tokens, Parse, Decode, Help } mode = Mode::Expand;
  rs::Edition edition = rs::Edition::E2021;
  // Unset means every derive the tool knows. A repeated `--derive` replaces the earlier name and
  // does not add to it.
  std::optional<std::string> derive;
  std::vector<std::pair<std::string, std::string>> env;
  bool format = false;
  std::string file;
};

// The options, or the message of a usage error (empty when the usage text says enough).
struct Parsed {
  std::optional<Options> options;
  std::string error;
};

Parsed parse_args(int argc, char** argv) {
  Options o;
  bool have_file = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::Help;
      // Returns at once, so help needs no file and later arguments go unread. A usage error in an
      // earlier argument still comes first.
      return {o, ""};
    }
    if (a == "--edition" || a.starts_with("--edition=")) {
      std::string_view year;
      if (a == "--edition") {
        // Moving `i` forward consumes the year, so the loop does not take it for the file name.
        if (++i >= argc) return {std::nullopt, "--edition needs a year"};
        year = argv[i];
      } else {
        year = a.substr(std::string_view("--edition=").size());
      }
      auto edition = rs::edition_named(year);
      if (!edition) {
        return {std::nullopt,
                "unknown edition `" + std::string(year) + "` (expected 2015, 2018, 2021 or 2024)"};
      }
      o.edition = *edition;
    } else if (a == "--tokens") {
      o.mode = Options::Mode::Tokens;
    } else if (a == "--parse") {
      o.mode = Options::Mode::Parse;
    } else if (a == "--decode") {
      o.mode = Options::Mode::Decode;
    } else if (a == "--format") {
      o.format = true;
    } else if (a == "--derive" || a == "--env") {
      // An empty Parsed has neither options nor a message, which makes main print the usage text
      // alone.
      if (++i >= argc) return {};
      std::string value = argv[i];
      if (a == "--derive") {
        o.derive = value;
      } else {
        // Split at the first `=`, so `A=b=c` sets A to `b=c`. A missing name is an error, an empty
        // value is not.
        size_t eq = value.find('=');
        if (eq == std::string::npos || eq == 0) return {};
        o.env.emplace_back(value.substr(0, eq), value.substr(eq + 1));
      }
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return {};
    } else {
      if (have_file) return {};
      o.file = a;
      have_file = true;
    }
  }
  if (!have_file) return {};
  return {o, ""};
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  // For an empty file this sets the fail bit on `s`, not on `in`. Only `in` is checked, so an
  // empty file comes back as an empty string and not as a read error.
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

// The output through rustfmt, or unchanged when rustfmt is missing or fails.
std::string format_with_rustfmt(const std::string& code, rs::Edition edition) {
  // A writable array, because mkstemp replaces the X's in place with the name it chose.
  char path[] = "/tmp/varlo-expand-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return code;
  // A short write counts as failure, so rustfmt is not run on half the code.
  bool written = write(fd, code.data(), code.size()) == static_cast<ssize_t>(code.size());
  close(fd);
  std::string formatted;
  if (written) {
    // The code goes through a file because popen gives a pipe in one direction only, and that one
    // is needed for the output. The shell line is built from just the edition's name and the
    // temporary path.
    std::string command = "rustfmt --edition " + std::string(rs::edition_name(edition)) + " <" +
                          path + " 2>/dev/null";
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[65536];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) formatted.append(buf, n);
      // A failed run may have printed something already. Clearing it makes the return below fall
      // back to the original code.
      if (pclose(p) != 0) formatted.clear();
    }
  }
  // Only after pclose, which waits until rustfmt has finished with the file.
  unlink(path);
  return formatted.empty() ? code : formatted;
}

// The `::core::compile_error! { "..." }` invocations at the top level of a derive's output.
std::vector<rs::Error> compile_errors(rs::TokenSlice out) {
  std::vector<rs::Error> errors;
  std::vector<const rs::Token*> trees;
  // `next` steps over a whole group, so `trees` holds top-level tokens only and an invocation
  // nested inside generated code is not picked up.
  for (const rs::Token* t = out.first; t < out.last; t = rs::TokenSlice::next(t))
    trees.push_back(t);
  // The pattern is eight trees long. Adding 7 to `i`, instead of subtracting it from the unsigned
  // size, keeps the test right for shorter outputs.
  for (size_t i = 0; i + 7 < trees.size(); ++i) {
    const rs::Token* const* w = &trees[i];
    if (!(w[0]->is_punct(':') && w[1]->is_punct(':') && w[2]->is_ident("core") &&
          w[3]->is_punct(':') && w[4]->is_punct(':') && w[5]->is_ident("compile_error") &&
          w[6]->is_punct('!') && w[7]->is_group(rs::Delimiter::Brace))) {
      continue;
    }
    rs::TokenSlice inside = rs::TokenSlice::contents(w[7]);
    if (inside.size() != 1) continue;
    auto message = rs::string_value(*inside.first);
    if (!message) continue;
    // The range runs from the first colon to the message literal. Either end may still be the call
    // site, which run_expand replaces.
    errors.push_back(rs::Error{*message, w[0]->span, inside.first->span});
  }
  return errors;
}

int run_tokens(rs::SourceMap& map, const rs::TokenStream& tokens) {
  (void)map;
  std::cout << rs::print(tokens) << "\n";
  return kExitOk;
}

int run_parse(rs::SourceMap& map, const rs::TokenStream& tokens, rs::Edition edition) {
  int status = kExitOk;
  for (rs::TokenSlice item : rs::split_items(tokens)) {
    rs::TypeItem type = rs::type_item(item);
    // Functions, imports and other items without such a keyword are passed over. The code below
    // relies on `name` being set whenever `keyword` is.
    if (!type.keyword) continue;
    auto parsed = rs::parse_derive_input(item, edition);
    if (parsed.ok()) {
      std::cout << "ok " << type.name->text << "\n";
      continue;
    }
    // Recorded without stopping, so one bad item does not hide the results of those after it.
    status = kExitDiagnostics;
    const rs::Error& e = parsed.error();
    std::cout << "error " << type.name->text << ": ";
    // An error without a position in the file, such as one at the call site, is shown at the
    // type's name instead.
    rs::Span at = map.has_position(e.start) ? e.start : type.name->span;
    const rs::SpanInfo& info = map.info(at);
    rs::LineColumn lc = map.position(info.file, info.lo);
    std::cout << map.file_name(info.file) << ":" << lc.line << ":" << lc.column << ": " << e.message
              << "\n";
  }
  return status;
}

std::optional<varlo::Derive> derive_named(std::string_view name) {
  if (name == "Parser") return varlo::Derive::Parser;
  if (name == "Args") return varlo::Derive::Args;
  if (name == "Subcommand") return varlo::Derive::Subcommand;
  if (name == "ValueEnum") return varlo::Derive::ValueEnum;
  return std::nullopt;
}

int run_expand(const Options& o, rs::SourceMap& map, const rs::TokenStream& tokens) {
  ToolEnv env(o.env);
  std::string printed;
  std::string diagnostics;
  for (const rs::DeriveCall& call : rs::find_derives(tokens, map)) {
    auto derive = derive_named(call.name);
    // Derives from elsewhere, such as Debug, have no entry in derive_named and are skipped
    // silently.
    if (!derive || (o.derive && *o.derive != call.name)) continue;
    rs::TokenStream out = varlo::expand(*derive, call.input, env);
    rs::print_to(out, printed);
    printed += '\n';
    // Taken by value because the spans are rewritten before rendering.
    for (rs::Error e : compile_errors(out)) {
      // Template tokens carry the call site: the derive's name in `#[derive(...)]`.
      if (e.start.is_call_site()) e.start = call.call_site;
      if (e.end.is_call_site()) e.end = call.call_site;
      diagnostics += map.render(e);
      diagnostics += '\n';
    }
  }
  // All the output goes through rustfmt in one piece, so a part it rejects leaves everything
  // unformatted.
  std::cout << (o.format ? format_with_rustfmt(printed, o.edition) : printed);
  // Flushed before the diagnostics are written, so the code comes first when both streams go to
  // the same terminal.
  std::cout.flush();
  std::cerr << diagnostics;
  return diagnostics.empty() ? kExitOk : kExitDiagnostics;
}

}  // namespace

int main(int argc, char** argv) {
  auto [options, usage_error] = parse_args(argc, argv);
  if (!options) {
    if (!usage_error.empty()) std::cerr << "error: " << usage_error << "\n";
    std::cerr << kUsage;
    return kExitUsage;
  }
  if (options->mode == Options::Mode::Help) {
    std::cout << kUsage;
    return kExitOk;
  }
  auto text = read_file(options->file);
  if (!text) {
    std::cerr << "error: cannot read " << options->file << ": " << std::strerror(errno) << "\n";
    return kExitUsage;
  }
  // Handled before the source map and the lexer, since the file holds a binary answer and not Rust
  // source.
  if (options->mode == Options::Mode::Decode) {
    // Spans are the compiler's there and mean nothing here: accept any index.
    auto tokens = varlo::wire::decode_response(*text, UINT32_MAX);
    if (!tokens.ok()) {
      std::cerr << "error: " << options->file << ": " << tokens.error().message << "\n";
      return kExitUsage;
    }
    std::cout << rs::print(*tokens) << "\n";
    return kExitOk;
  }
  rs::SourceMap map;
  // The map takes over the text here, so `text` must not be read after this line. Later positions
  // and excerpts come from the map.
  uint32_t file = map.add_file(options->file, std::move(*text));
  auto tokens = rs::lex(map, file, options->edition);
  if (!tokens.ok()) {
    std::cerr << map.render(tokens.error());
    return kExitUsage;
  }
  // Covers the parsing and expansion work, so an exception there ends in a message and an exit
  // code instead of terminating the program.
  try {
    switch (options->mode) {
      case Options::Mode::Tokens:
        return run_tokens(map, *tokens);
      case Options::Mode::Parse:
        return run_parse(map, *tokens, options->edition);
      case Options::Mode::Expand:
        return run_expand(*options, map, *tokens);
      case Options::Mode::Decode:
      case Options::Mode::Help:
        break;  // handled before lexing
    }
  } catch (const std::exception& e) {
    std::cerr << "error: internal error: " << e.what() << "\n";
    return kExitUsage;
  }
  return kExitOk;
}
