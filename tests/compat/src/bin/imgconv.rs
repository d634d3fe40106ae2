//! An image converter written with the builder: typed lookups of each value, a geometry parser
//! of its own that reports errors like the built-in ones, a closed list of formats.
use std::ffi::OsStr;
use std::path::PathBuf;

use varlo::builder::{PossibleValue, PossibleValuesParser, TypedValueParser};
use varlo::error::{ContextKind, ContextValue, ErrorKind};
use varlo::{
    crate_authors, crate_version, value_parser, Arg, ArgAction, ArgMatches, Command, Error,
};

#[derive(Debug, Clone, Copy, PartialEq, Eq)]
struct Geometry {
    width: u32,
    height: u32,
}

/// Parses `WIDTHxHEIGHT`, or one of a few named sizes.
#[derive(Clone)]
struct GeometryParser;

impl TypedValueParser for GeometryParser {
    type Value = Geometry;

    fn parse_ref(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<Self::Value, Error> {
        // Reported like a built-in parser's error: the argument, the value, the usage.
        let invalid = || {
            let mut err = Error::new(ErrorKind::ValueValidation).with_cmd(cmd);
            if let Some(arg) = arg {
                err.insert(
                    ContextKind::InvalidArg,
                    ContextValue::String(arg.to_string()),
                );
            }
            err.insert(
                ContextKind::InvalidValue,
                ContextValue::String(value.to_string_lossy().into_owned()),
            );
            err
        };
        let text = value.to_str().ok_or_else(invalid)?;
        let named = match text {
            "hd" => Some((1280, 720)),
            "fhd" => Some((1920, 1080)),
            _ => None,
        };
        let (width, height) = match named {
            Some(size) => size,
            None => {
                let (w, h) = text.split_once('x').ok_or_else(invalid)?;
                let w = w.parse().map_err(|_| invalid())?;
                let h = h.parse().map_err(|_| invalid())?;
                (w, h)
            }
        };
        if width == 0 || height == 0 {
            let mut cmd = cmd.clone();
            return Err(cmd.error(
                ErrorKind::ValueValidation,
                format!("a {width}x{height} image has no pixels"),
            ));
        }
        Ok(Geometry { width, height })
    }

    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(Box::new(
            [
                PossibleValue::new("hd").help("1280x720"),
                PossibleValue::new("fhd").help("1920x1080"),
            ]
            .into_iter(),
        ))
    }
}

fn cli() -> Command {
    Command::new("imgconv")
        .version(crate_version!())
        .author(crate_authors!(", "))
        .about("Convert images between formats")
        .arg(
            Arg::new("input")
                .help("Image to read")
                .required(true)
                .value_parser(value_parser!(PathBuf)),
        )
        .arg(
            Arg::new("output")
                .short('o')
                .long("output")
                .value_name("FILE")
                .help("Where to write the result")
                .value_parser(value_parser!(PathBuf)),
        )
        .arg(
            Arg::new("format")
                .short('f')
                .long("format")
                .help("Output format")
                .value_parser(PossibleValuesParser::new(["png", "jpeg", "webp"]))
                .default_value("png"),
        )
        .arg(
            Arg::new("quality")
                .short('q')
                .long("quality")
                .help("Compression quality")
                .value_parser(value_parser!(u8).range(1..=100))
                .default_value("85"),
        )
        .arg(
            Arg::new("resize")
                .long("resize")
                .value_name("GEOMETRY")
                .help("Scale to this size")
                .value_parser(GeometryParser),
        )
        .arg(
            Arg::new("strip")
                .long("strip")
                .help("Drop metadata")
                .action(ArgAction::SetTrue),
        )
        .arg(
            Arg::new("filter")
                .long("filter")
                .help("Filters to apply in order")
                .action(ArgAction::Append)
                .value_parser(["blur", "sharpen", "grey"]),
        )
        .arg(
            Arg::new("verbose")
                .short('v')
                .action(ArgAction::Count)
                .help("Say more"),
        )
}

#[derive(Debug, PartialEq)]
struct Job {
    input: PathBuf,
    output: PathBuf,
    format: String,
    quality: u8,
    resize: Option<Geometry>,
    strip: bool,
    filters: Vec<String>,
    verbosity: u8,
}

fn job(m: &ArgMatches) -> Job {
    let input = m.get_one::<PathBuf>("input").expect("required").clone();
    let format = m.get_one::<String>("format").expect("defaulted").clone();
    let output = m
        .get_one::<PathBuf>("output")
        .cloned()
        .unwrap_or_else(|| input.with_extension(&format));
    Job {
        input,
        output,
        format,
        quality: *m.get_one::<u8>("quality").expect("defaulted"),
        resize: m.get_one::<Geometry>("resize").copied(),
        strip: m.get_flag("strip"),
        filters: m
            .get_many::<String>("filter")
            .unwrap_or_default()
            .cloned()
            .collect(),
        verbosity: m.get_count("verbose"),
    }
}

fn main() {
    let matches = cli().get_matches();
    println!("{:?}", job(&matches));
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn verify_cli() {
        cli().debug_assert();
    }

    #[test]
    fn jobs() {
        let m = cli().try_get_matches_from(["imgconv", "cat.bmp"]).unwrap();
        assert_eq!(
            job(&m),
            Job {
                input: "cat.bmp".into(),
                output: "cat.png".into(),
                format: "png".into(),
                quality: 85,
                resize: None,
                strip: false,
                filters: vec![],
                verbosity: 0,
            }
        );

        let m = cli()
            .try_get_matches_from([
                "imgconv",
                "-vv",
                "cat.bmp",
                "-f",
                "webp",
                "-q",
                "40",
                "--resize",
                "640x480",
                "--filter",
                "grey",
                "--filter=blur",
                "--strip",
                "-o",
                "out/c.webp",
            ])
            .unwrap();
        let j = job(&m);
        assert_eq!(j.output, PathBuf::from("out/c.webp"));
        assert_eq!((j.format.as_str(), j.quality), ("webp", 40));
        assert_eq!(
            j.resize,
            Some(Geometry {
                width: 640,
                height: 480
            })
        );
        assert_eq!(j.filters, ["grey", "blur"]);
        assert!(j.strip);
        assert_eq!(j.verbosity, 2);

        let m = cli()
            .try_get_matches_from(["imgconv", "a.png", "--resize=fhd"])
            .unwrap();
        assert_eq!(
            job(&m).resize,
            Some(Geometry {
                width: 1920,
                height: 1080
            })
        );
        assert_eq!(
            m.value_source("quality"),
            Some(varlo::parser::ValueSource::DefaultValue)
        );
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["imgconv", "a", "--resize", "640"],
                ErrorKind::ValueValidation,
                "error: invalid value '640' for '--resize <GEOMETRY>'\n\nFor more information",
            ),
            (
                &["imgconv", "a", "--resize", "0x10"],
                ErrorKind::ValueValidation,
                "error: a 0x10 image has no pixels\n\nUsage: imgconv [OPTIONS] <input>\n",
            ),
            (
                &["imgconv", "a", "-q", "101"],
                ErrorKind::ValueValidation,
                "invalid value '101' for '--quality <quality>': 101 is not in 1..=100",
            ),
            (
                &["imgconv", "a", "-f", "gif"],
                ErrorKind::InvalidValue,
                "invalid value 'gif' for '--format <format>'\n  [possible values: png, jpeg, webp]",
            ),
            (
                &["imgconv", "a", "--filter", "sepia"],
                ErrorKind::InvalidValue,
                "[possible values: blur, sharpen, grey]",
            ),
            (
                &["imgconv", "a", "b"],
                ErrorKind::UnknownArgument,
                "unexpected argument 'b' found",
            ),
            (
                &["imgconv", "--strip=yes", "a"],
                ErrorKind::TooManyValues,
                "unexpected value 'yes' for '--strip' found; no more were expected",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = cli().try_get_matches_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert_eq!(err.exit_code(), 2);
            let text = err.to_string();
            assert!(text.contains(snippet), "{args:?}: {text}");
            assert!(
                text.ends_with("For more information, try '--help'.\n"),
                "{text}"
            );
        }
    }

    #[test]
    fn help() {
        let help = cli().render_help().to_string();
        assert!(help.contains("Usage: imgconv [OPTIONS] <input>"), "{help}");
        assert!(help.contains("  -q, --quality <quality>"), "{help}");
        assert!(help.contains("[default: 85]"), "{help}");
        assert!(help.contains("--resize <GEOMETRY>"), "{help}");
        assert!(help.contains("[possible values: hd, fhd]"), "{help}");
        let long = cli().render_long_help().to_string();
        assert!(long.contains("- fhd: 1920x1080"), "{long}");
    }
}
