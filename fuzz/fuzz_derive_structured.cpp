// Structure-aware derive fuzzing: the fuzzer's bytes choose a plausible derive input (field types
// of every shape, all magic setting names and ordinary ones, values of the three forms, doc
// comments, variants of every kind), so runs reach deep into the generators.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/derive_check.h"
#include "src/attr.h"

namespace {

// Ordinary setting names (the magic ones come from the derive's own table, see `setting`).
constexpr std::string_view kOrdinarySettings[] = {"help",
                                                  "name",
                                                  "id",
                                                  "value_name",
                                                  "default_value",
                                                  "alias",
                                                  "group",
                                                  "required",
                                                  "conflicts_with",
                                                  "hide",
                                                  "bogus",
                                                  "Short",
                                                  "num_args",
                                                  "value_delimiter",
                                                  "global",
                                                  "index",
                                                  "last",
                                                  "requires",
                                                  "display_order",
                                                  "help_heading",
                                                  "visible_alias",
                                                  "ignore_case",
                                                  "propagate_version",
                                                  "arg_required_else_help",
                                                  "multiple",
                                                  "skip_all",
                                                  "short_alias",
                                                  "visible_short_aliases",
                                                  "aliases",
                                                  "default_values",
                                                  "default_missing_value",
                                                  "short_flag",
                                                  "disable_help_flag",
                                                  "disable_version_flag",
                                                  "lnog"};
// Attribute names are drawn independently of the settings put inside them, so any name here can
// carry any setting, including pairings that make no sense together.
constexpr std::string_view kAttrs[] = {"arg", "command", "group", "value", "varlo", "fendrel"};
// Each entry is a complete Rust literal with its own quotes, because it is pasted into the source
// text as it stands. The set covers an empty string, a raw string holding quotes and a backslash,
// and non-ASCII text with escapes.
constexpr std::string_view kStrings[] = {
    "\"x\"", "\"kebab-case\"",     "\"SCREAMING_SNAKE\"",  "\"title\"",
    "\"\"",  "r#\"a \"b\" \\c\"#", "\"ünï\\u{1F600}\\n\"", "\"verbatim\""};
// Several entries test where a value ends: in `foo::<A, B>(x)` the first comma sits between angle
// brackets, which are plain punctuation and not a token group, while the comma after the whole
// entry separates settings.
constexpr std::string_view kExprs[] = {"3",
                                       "-1",
                                       "true",
                                       "Color::Red",
                                       "vec![1, 2]",
                                       "|s: &str| s.len()",
                                       "String::from(\"a\")",
                                       "varlo::ArgAction::Count",
                                       "1..=3",
                                       "foo::<A, B>(x)",
                                       "None",
                                       "Some(\"x\")",
                                       "'c'",
                                       "if a { 1 } else { 2 }",
                                       "{ let x = 1; x }",
                                       "[\"a\", \"b\"]",
                                       "x as Vec<u8>",
                                       "['a', 'b']",
                                       "&[\"x\", \"y\"]",
                                       "b'x'",
                                       "-1.5",
                                       "false"};
// `T` and `'a` can be drawn even when the item declares no generics. That is acceptable here,
// since the text only has to lex and is never type-checked.
constexpr std::string_view kTypes[] = {"bool",
                                       "String",
                                       "u8",
                                       "Vec<String>",
                                       "Option<String>",
                                       "Option<Option<u8>>",
                                       "Option<Vec<u8>>",
                                       "()",
                                       "Vec<Vec<u8>>",
                                       "Sub",
                                       "Option<Sub>",
                                       "Vec<OsString>",
                                       "PathBuf",
                                       "Box<T>",
                                       "std::vec::Vec<u8>",
                                       "&'a str",
                                       "Color",
                                       "Vec<Sub>",
                                       "Option<Box<Args>>",
                                       "T",
                                       "::std::option::Option<u8>",
                                       "Option<Vec<String>>",
                                       "Vec<(u8, u8)>",
                                       "[u8; 4]",
                                       "std::ffi::OsString",
                                       "Option<Option<Vec<u8>>>",
                                       "Vec<Option<u8>>",
                                       "<T as Trait>::Out",
                                       "fn(u8) -> u8"};
// Names are drawn with replacement, so one item may repeat a field or variant name. Raw,
// underscore-only and non-ASCII names are included.
constexpr std::string_view kIdents[] = {"name",      "r#type", "__",    "fooBar",
                                        "JSONValue", "ΣΑΣ",    "count", "verbose",
                                        "my_field",  "x2",     "Build", "Other"};
// Every entry ends in a newline. The `///` ones depend on it, as they would otherwise swallow the
// code written after them.
constexpr std::string_view kDocs[] = {"/// Sets the level.\n",
                                      "///\n",
                                      "/// A \"quoted\" \\ doc.\n",
                                      "/** Block\n doc */\n",
                                      "/// Ünïcødé text...\n",
                                      "#[doc = \"\\nitem\\n\"]\n",
                                      "#[doc(hidden)]\n"};

// Turns a byte string into the source text of one item. Each decision takes the next byte through
// `pick`, and the pieces are appended to `out_` in source order, so the order of the calls defines
// how an input is decoded; reordering them gives saved inputs a different meaning.
class Writer {
 public:
  // Keeps pointers into the caller's buffer without copying it, so the buffer must outlive the
  // writer.
  Writer(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

  // The bytes the item did not use.
  const uint8_t* rest() const { return p_; }

  // Meant to be called once per writer, since a second call would append another item to the same
  // text. As an example, the bytes 0, 1, 3, 2 mean no attributes, no generics, an enum (3 % 5 = 3)
  // and two variants; with no bytes left, both variants become a plain `name`.
  std::string item() {
    attrs(3);
    // Decided before the shape, so this byte is spent even for the unit and tuple structs, which
    // ignore the result. Exhausted input gives 0 and therefore a generic item.
    bool generic = pick(4) == 0;
    std::string params = generic ? "<'a, T: Clone>" : "";
    std::string where = generic ? " where T: Send" : "";
    switch (pick(5)) {
      case 0:
        out_ += "struct Cli" + params + where + " {\n";
        fields(6);
        out_ += "}\n";
        break;
      case 1:
        out_ += "struct Cli;\n";
        break;
      case 2:
        out_ += "struct Cli(" + std::string(choose(kTypes)) + ");\n";
        break;
      // Takes both remaining values, 3 and 4, so enums come up for two of the five choices.
      default:
        out_ += "enum Cli" + params + where + " {\n";
        for (int n = pick(6); n > 0; --n) variant();
        out_ += "}\n";
        break;
    }
    return out_;
  }

 private:
  // Gives a value from 0 to n - 1, or 0 once the bytes are used up. Every loop count then becomes
  // 0 as well, which is what ends the item on short input. `n` must be positive, and values of 256
  // or above could never be reached from a single byte.
  int pick(int n) { return p_ < end_ ? *p_++ % n : 0; }

  // Every magic setting name, in the order of the derive's own table, then the ordinary ones.
  std::string_view setting() {
    constexpr int kOrdinary = static_cast<int>(std::size(kOrdinarySettings));
    // One byte covers both tables, so their combined size must stay within 256 for the last names
    // to be reachable.
    const int i = pick(varlo::kMagicAttrNameCount + kOrdinary);
    // The cast relies on the enumerators of `MagicAttrName` being numbered from 0 without gaps.
    if (i < varlo::kMagicAttrNameCount) return varlo::as_str(static_cast<varlo::MagicAttrName>(i));
    return kOrdinarySettings[i - varlo::kMagicAttrNameCount];
  }
  template <size_t N>
  std::string_view choose(const std::string_view (&list)[N]) {
    // `N` is deduced from the array, so a new entry is picked up without other edits, but it also
    // changes the modulus and thus what existing inputs decode to.
    return list[pick(static_cast<int>(N))];
  }

  // Writes 0 to `max` entries, each a doc comment or an attribute. If the bytes end right after
  // the count, each remaining entry is the first doc comment, because `pick(3)` then gives 0.
  void attrs(int max) {
    for (int n = pick(max + 1); n > 0; --n) {
      if (pick(3) == 0) {
        out_ += choose(kDocs);
        continue;
      }
      out_ += "#[";
      out_ += choose(kAttrs);
      out_ += "(";
      // A count of 0 leaves an empty list such as `#[arg()]`, which is a case the derives must
      // handle too.
      for (int s = pick(4); s > 0; --s) {
        out_ += setting();
        // The forms are a bare name, `name = "string"`, `name = expression` and `name(expression,
        // expression)`.
        switch (pick(4)) {
          case 0:
            break;
          case 1:
            out_ += " = ";
            out_ += choose(kStrings);
            break;
          case 2:
            out_ += " = ";
            out_ += choose(kExprs);
            break;
          case 3:
            out_ += "(";
            out_ += choose(kExprs);
            out_ += ", ";
            out_ += choose(kExprs);
            out_ += ")";
            break;
        }
        // Also written after the last setting, so each non-empty list ends in a trailing comma.
        out_ += ", ";
      }
      out_ += ")]\n";
    }
  }

  // Shared by structs and struct-like variants, with a smaller `max` for the latter. A field
  // started without bytes left comes out as `name: bool`.
  void fields(int max) {
    for (int n = pick(max + 1); n > 0; --n) {
      attrs(3);
      out_ += "    ";
      out_ += choose(kIdents);
      out_ += ": ";
      out_ += choose(kTypes);
      out_ += ",\n";
    }
  }

  // The four shapes are unit, named fields, a single unnamed type and a pair whose second type is
  // `u8`.
  void variant() {
    attrs(3);
    out_ += choose(kIdents);
    switch (pick(4)) {
      case 0:
        break;
      case 1:
        out_ += " {\n";
        fields(3);
        out_ += "}";
        break;
      case 2:
        out_ += "(";
        out_ += choose(kTypes);
        out_ += ")";
        break;
      case 3:
        out_ += "(";
        out_ += choose(kTypes);
        out_ += ", u8)";
        break;
    }
    out_ += ",\n";
  }

  // Only `pick` advances this, and never past `end_`, so after `item` it marks the first byte
  // still free for grouping.
  const uint8_t* p_;
  const uint8_t* end_;
  std::string out_;
};

// Wraps runs of trees in invisible groups, as the compiler hands over macro_rules fragments
// (`$t:ty`, `$e:expr`): each byte of `p` decides for the next tree whether a run of one to four
// trees starting there is wrapped. Without bytes left, the rest is copied as it is.
void wrap_in_invisible_groups(rs::TokenSlice in, const uint8_t*& p, const uint8_t* end,
                              rs::TokenStream& out) {
  // There is no step in the loop header: `t` jumps to `stop` at the end, because a run may cover
  // several trees.
  for (const rs::Token* t = in.first; t < in.last;) {
    // The fallback is 1 because it is not a multiple of 8; a fallback of 0 would wrap every
    // remaining tree.
    uint8_t b = p < end ? *p++ : 1;
    const rs::Token* stop = rs::TokenSlice::next(t);
    size_t g = 0;
    bool wrap = b % 8 == 0;
    if (wrap) {
      // The bits above the low three give the extra trees. For example, 16 wraps (16 % 8 = 0) and
      // adds 16 >> 3 = 2 trees, a run of three, cut short if the enclosing group ends first.
      for (int n = (b >> 3) % 4; n > 0 && stop < in.last; --n) stop = rs::TokenSlice::next(stop);
      g = out.open_group(rs::Delimiter::None, t->span);
    }
    for (const rs::Token* u = t; u < stop; u = rs::TokenSlice::next(u)) {
      if (u->is_group()) {
        size_t h = out.open_group(u->delimiter, u->span);
        // Groups are rebuilt instead of copied, since wrapping inside them adds tokens and the old
        // `group_size` would no longer fit. `p` is shared by reference, so the contents use up
        // their bytes before the trees that follow the group.
        wrap_in_invisible_groups(rs::TokenSlice::contents(u), p, end, out);
        out.close_group(h);
      } else {
        out.push(*u);
      }
    }
    // Closed only after the whole run is copied, so that groups opened inside it are already
    // closed and the nesting stays proper.
    if (wrap) out.close_group(g);
    t = stop;
  }
}

}  // namespace

// The first byte picks the derive, so each run goes deep into one generator; the next bytes
// write the item, and any left over wrap parts of it in invisible groups.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  rs::SourceMap map;
  Writer writer(data + 1, size - 1);
  std::string text = writer.item();
  // To read a saved crash: FUZZ_PRINT=1 fuzz_derive_structured crash-...
  if (std::getenv("FUZZ_PRINT"))
    __builtin_fprintf(stderr, "derive %d on:\n%s\n", data[0] % 4, text.c_str());
  uint32_t file = map.add_file("input.rs", text);
  auto tokens = rs::lex(map, file);
  // Unlike arbitrary source text, this text is built from fixed pieces, so a lexing error points
  // to the tables or the writer and stops the run instead of being skipped.
  if (!tokens.ok()) {
    __builtin_fprintf(stderr, "text: %s\nerror: %s\n", text.c_str(),
                      tokens.error().message.c_str());
    fuzz::fail("the structured writer produced text that does not lex");
  }
  // Must be read after `item`, which moves the position. The local copy is then advanced by the
  // wrapping.
  const uint8_t* rest = writer.rest();
  rs::TokenStream input;
  wrap_in_invisible_groups(*tokens, rest, data + size, input);
  fuzz::check_derive(static_cast<varlo::Derive>(data[0] % 4), input);
  return 0;
}
