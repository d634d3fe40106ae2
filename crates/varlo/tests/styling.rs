// Styles, colours and the colour choice as programs use them: in `const` items, as a value
// enum of their own options, and in the command.
use varlo::builder::styling::{AnsiColor, Color, Effects, Style};
use varlo::builder::{StyledStr, Styles};
use varlo::{value_parser, Arg, ColorChoice, Command, Parser};

const STYLES: Styles = Styles::styled()
    .header(AnsiColor::Green.on_default().effects(Effects::BOLD))
    .usage(AnsiColor::Green.on_default().bold())
    .literal(AnsiColor::Cyan.on_default().effects(Effects::BOLD))
    .placeholder(AnsiColor::Cyan.on_default())
    .error(
        Style::new()
            .fg_color(Some(Color::Ansi(AnsiColor::Red)))
            .bold(),
    )
    .valid(AnsiColor::Green.on_default())
    .invalid(AnsiColor::Yellow.on_default().italic().underline().dimmed());

#[derive(Parser)]
#[command(styles = STYLES)]
struct Cli {
    #[arg(long, value_enum, default_value_t = ColorChoice::Auto)]
    color: ColorChoice,
}

#[test]
fn color_choice_is_a_value_enum() {
    let cases = [
        (&[][..], ColorChoice::Auto),
        (&["--color", "always"][..], ColorChoice::Always),
        (&["--color=never"][..], ColorChoice::Never),
    ];
    for (args, expected) in cases {
        let cli = Cli::try_parse_from(std::iter::once("app").chain(args.iter().copied())).unwrap();
        assert_eq!(cli.color, expected, "{:?}", args);
    }
    assert!(Cli::try_parse_from(["app", "--color", "sometimes"]).is_err());

    let m = Command::new("app")
        .arg(
            Arg::new("c")
                .long("c")
                .value_parser(value_parser!(ColorChoice)),
        )
        .color(ColorChoice::Never)
        .styles(Styles::plain())
        .try_get_matches_from(["app", "--c", "never"])
        .unwrap();
    assert_eq!(m.get_one::<ColorChoice>("c"), Some(&ColorChoice::Never));
    assert_eq!(ColorChoice::default(), ColorChoice::Auto);
}

#[test]
fn styled_str_converts_from_every_text_form() {
    let owned = String::from("b");
    let parts: [StyledStr; 3] = ["a".into(), owned.clone().into(), (&owned).into()];
    let mut all = StyledStr::new();
    for p in &parts {
        all.push_str(&p.ansi().to_string());
    }
    assert_eq!(all.to_string(), "abb");
    assert_eq!(STYLES.get_literal().render().to_string(), "\x1b[1m\x1b[36m");
}
