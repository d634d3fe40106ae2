// Derive time in process, from decoded tokens to encoded output, on generated command lines of
// realistic shape; and the exchange alone (encoding and decoding the same tokens).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abi/wire.h"
#include "rust/item_scan.h"
#include "rust/lexer.h"
#include "rust/source_map.h"
#include "src/lib.h"

namespace {

// Fixed answers keep the results independent of the variables set where the benchmark runs.
// CARGO_PKG_AUTHORS is not among them and reads as unset.
class BenchEnv : public varlo::Env {
 public:
  std::optional<std::string> get(std::string_view name) const override {
    if (name == "CARGO_PKG_NAME") return std::string("bench");
    if (name == "CARGO_PKG_VERSION") return std::string("1.0.0");
    if (name == "CARGO_PKG_DESCRIPTION") return std::string("A benchmark");
    return std::nullopt;
  }
};

struct DeriveCall {
  varlo::Derive derive;
  rs::TokenStream item;  // the item as rustc hands it to the derive
};

// A file that cannot be opened gives an empty string, just as an empty file does. The loop takes
// up to 65536 bytes at a time and stops when a read returns nothing.
std::string read_file(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[1 << 16];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

// The names are those written in a derive attribute. Others, such as `Debug`, give nullopt and are
// dropped by `load`.
std::optional<varlo::Derive> derive_named(std::string_view name) {
  if (name == "Parser") return varlo::Derive::Parser;
  if (name == "Args") return varlo::Derive::Args;
  if (name == "Subcommand") return varlo::Derive::Subcommand;
  if (name == "ValueEnum") return varlo::Derive::ValueEnum;
  return std::nullopt;
}

// Reads, lexes and splits the input into derive calls, all outside the timed loops. The name
// `fields-20` becomes `fields-20.rs` in the directory VARLO_BENCH_INPUTS. A lexing failure returns
// an empty list, which the benchmarks report as an error.
std::vector<DeriveCall> load(const std::string& name) {
  rs::SourceMap map;
  uint32_t file =
      map.add_file(name, read_file(std::string(VARLO_BENCH_INPUTS) + "/" + name + ".rs"));
  auto tokens = rs::lex(map, file);
  if (!tokens.ok()) return {};
  std::vector<DeriveCall> calls;
  for (rs::DeriveCall& call : rs::find_derives(*tokens, map)) {
    if (auto derive = derive_named(call.name)) calls.push_back({*derive, std::move(call.input)});
  }
  return calls;
}

// One iteration expands and encodes every derive call of the input, so the time is for the whole
// file rather than a single derive.
void BM_Derive(benchmark::State& state, const char* input) {
  std::vector<DeriveCall> calls = load(input);
  BenchEnv env;
  size_t out_tokens = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter shows the tokens of one pass however many iterations the
    // library chooses to run.
    out_tokens = 0;
    for (const DeriveCall& call : calls) {
      rs::TokenStream out = varlo::expand(call.derive, call.item, env);
      std::string bytes;
      varlo::wire::encode_response(out, bytes);
      out_tokens += out.size();
      // Makes the encoded bytes count as used, so that the compiler cannot drop the work that
      // produced them.
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.counters["output_tokens"] = static_cast<double>(out_tokens);
  // With no calls the loop above times nothing; the error keeps that from passing for a very fast
  // result.
  if (calls.empty()) state.SkipWithError("no input");
}

// Expansion and the first encoding happen before the timed loop, which then measures only decoding
// those bytes and encoding the tokens again.
void BM_Exchange(benchmark::State& state, const char* input) {
  std::vector<DeriveCall> calls = load(input);
  BenchEnv env;
  std::vector<std::string> encoded;
  for (const DeriveCall& call : calls) {
    std::string bytes;
    varlo::wire::encode_response(varlo::expand(call.derive, call.item, env), bytes);
    encoded.push_back(std::move(bytes));
  }
  for (auto _ : state) {
    for (const std::string& bytes : encoded) {
      // There is no span table here to give a real count, so a bound of 2^30 stands in for it; a
      // token with a span at or above it would make the decoding fail.
      auto tokens = varlo::wire::decode_response(bytes, 1u << 30);
      std::string again;
      if (tokens.ok()) varlo::wire::encode_response(*tokens, again);
      benchmark::DoNotOptimize(again.data());
    }
  }
  if (calls.empty()) state.SkipWithError("no input");
}

}  // namespace

// The second argument only labels the case in the report; the third is passed to the function as
// `input` and selects the file.
BENCHMARK_CAPTURE(BM_Derive, fields_20, "fields-20")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Derive, fields_200, "fields-200")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Derive, fields_2000, "fields-2000")->Unit(benchmark::kMicrosecond);
// Linear growth at scale: time and output_tokens should both grow tenfold from 10^4 to 10^5
// fields. One iteration at 10^5: the output alone is some 30 million tokens.
BENCHMARK_CAPTURE(BM_Derive, fields_10000, "fields-10000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Derive, fields_100000, "fields-100000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Derive, variants_10, "variants-10")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Derive, variants_100, "variants-100")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Derive, variants_1000, "variants-1000")->Unit(benchmark::kMicrosecond);
// These inputs are also run through BM_Derive, whose time includes expansion, so the two can be
// compared to see how much the exchange weighs.
BENCHMARK_CAPTURE(BM_Exchange, fields_200, "fields-200")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Exchange, fields_2000, "fields-2000")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Exchange, variants_1000, "variants-1000")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
