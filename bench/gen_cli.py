#!/usr/bin/env python3
"""Writes command-line definitions of a chosen size for the benchmarks.

  gen_cli.py varlo fields N      a `#[derive(Parser)]` struct with N fields of mixed shapes
  gen_cli.py varlo variants N    a `#[derive(Parser)]` enum with N subcommands (nested ones too)
  gen_cli.py argh fields N       the same command line for the peer library
  gen_cli.py argh variants N

The output is a complete `main.rs` on stdout. Shapes and settings cycle deterministically so
two runs give the same text.
"""
import sys

VARLO_FIELD_SHAPES = [
    ('/// Turns feature {i} on.\n', '#[arg(long)]', 'bool'),
    ('/// Name of item {i}.\n///\n/// Longer description of the item, with "quotes".\n',
     '#[arg(long, value_name = "NAME")]', 'Option<String>'),
    ('/// Values collected for {i}.\n', '#[arg(long)]', 'Vec<String>'),
    ('/// Limit number {i}.\n', '#[arg(long, default_value_t = 3)]', 'u32'),
    ('/// Colour of {i}.\n', '#[arg(long, value_enum, default_value_t = Color::Red)]', 'Color'),
    ('/// Verbosity of {i}.\n', '#[arg(long, action = varlo::ArgAction::Count)]', 'u8'),
    ('/// Optional level {i}.\n', '#[arg(long, env = "BENCH_LEVEL_{i}")]', 'Option<u16>'),
    ('/// Path number {i}.\n', '#[arg(long, default_value = "out")]', 'std::path::PathBuf'),
]

ARGH_FIELD_SHAPES = [
    ('/// turns feature {i} on.\n', '#[argh(switch)]', 'bool'),
    ('/// name of item {i}.\n', '#[argh(option)]', 'Option<String>'),
    ('/// values collected for {i}.\n', '#[argh(option)]', 'Vec<String>'),
    ('/// limit number {i}.\n', '#[argh(option, default = "3")]', 'u32'),
    ('/// colour of {i}.\n', '#[argh(option, default = "String::from(\\"red\\")")]', 'String'),
    ('/// verbosity of {i}.\n', '#[argh(option, default = "0")]', 'u8'),
    ('/// optional level {i}.\n', '#[argh(option)]', 'Option<u16>'),
    ('/// path number {i}.\n', '#[argh(option, default = "std::path::PathBuf::from(\\"out\\")")]',
     'std::path::PathBuf'),
]


def doc(text, i):
    return text.format(i=i)


def varlo_fields(n):
    out = ['use varlo::{Args, Parser, Subcommand, ValueEnum};\n\n',
           '#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]\nenum Color {\n    Red,\n    Green,\n    LightBlue,\n}\n\n',
           '/// A command line with many options.\n#[derive(Parser, Debug)]\n#[command(version, about)]\nstruct Cli {\n']
    for i in range(n):
        d, attr, ty = VARLO_FIELD_SHAPES[i % len(VARLO_FIELD_SHAPES)]
        out.append('    ' + doc(d, i).replace('\n///', '\n    ///') + f'    {attr}\n    f{i}: {ty},\n')
    out.append('}\n\nfn main() {\n    let cli = Cli::parse();\n    println!("{:?}", cli.f0);\n}\n')
    return ''.join(out)


def varlo_variants(n):
    out = ['use varlo::{Args, Parser, Subcommand};\n\n',
           '#[derive(Args, Debug)]\nstruct Shared {\n    /// Dry run.\n    #[arg(long)]\n    dry_run: bool,\n    /// Target.\n    target: Option<String>,\n}\n\n',
           '#[derive(Subcommand, Debug)]\nenum Nested {\n    /// Start it.\n    Start,\n    /// Stop it.\n    Stop {\n        #[arg(long)]\n        force: bool,\n    },\n}\n\n',
           '/// A command line with many subcommands.\n#[derive(Parser, Debug)]\nenum Cli {\n']
    for i in range(n):
        k = i % 4
        if k == 0:
            out.append(f'    /// Unit command {i}.\n    Unit{i},\n')
        elif k == 1:
            out.append(f'    /// Command {i} with fields.\n    Fields{i} {{\n        /// Name.\n        #[arg(short, long)]\n        name: String,\n        /// Count.\n        #[arg(long, default_value_t = 1)]\n        count: u32,\n    }},\n')
        elif k == 2:
            out.append(f'    /// Command {i} with shared arguments.\n    Shared{i}(Shared),\n')
        else:
            out.append(f'    /// Command {i} with subcommands.\n    #[command(subcommand)]\n    Nested{i}(Nested),\n')
    out.append('}\n\nfn main() {\n    let cli = Cli::parse();\n    println!("{:?}", cli);\n}\n')
    return ''.join(out)


def argh_fields(n):
    out = ['use argh::FromArgs;\n\n', '/// a command line with many options.\n#[derive(FromArgs, Debug)]\nstruct Cli {\n']
    for i in range(n):
        d, attr, ty = ARGH_FIELD_SHAPES[i % len(ARGH_FIELD_SHAPES)]
        out.append('    ' + doc(d, i) + f'    {attr}\n    f{i}: {ty},\n')
    out.append('}\n\nfn main() {\n    let cli: Cli = argh::from_env();\n    println!("{:?}", cli.f0);\n}\n')
    return ''.join(out)


def argh_variants(n):
    out = ['use argh::FromArgs;\n\n',
           '/// a command line with many subcommands.\n#[derive(FromArgs, Debug)]\nstruct Cli {\n    #[argh(subcommand)]\n    cmd: Cmd,\n}\n\n',
           '#[derive(FromArgs, Debug)]\n#[argh(subcommand)]\nenum Cmd {\n']
    for i in range(n):
        out.append(f'    C{i}(C{i}),\n')
    out.append('}\n\n')
    for i in range(n):
        out.append(f'/// command {i}.\n#[derive(FromArgs, Debug)]\n#[argh(subcommand, name = "c{i}")]\nstruct C{i} {{\n'
                   '    /// name.\n    #[argh(option, short = \'n\')]\n    name: String,\n'
                   '    /// count.\n    #[argh(option, default = "1")]\n    count: u32,\n}\n\n')
    out.append('fn main() {\n    let cli: Cli = argh::from_env();\n    println!("{:?}", cli);\n}\n')
    return ''.join(out)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    lib, shape, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
    gen = {('varlo', 'fields'): varlo_fields, ('varlo', 'variants'): varlo_variants,
           ('argh', 'fields'): argh_fields, ('argh', 'variants'): argh_variants}.get((lib, shape))
    if gen is None:
        sys.exit(__doc__)
    sys.stdout.write(gen(n))


if __name__ == '__main__':
    main()
