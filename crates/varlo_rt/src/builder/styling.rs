//! Terminal styling as small `Copy` values: colours, effects and the `Style` that combines
//! them. A style only knows its escape codes; whether they are written is decided where text
//! is printed.
use std::fmt;

/// One of the sixteen colours every terminal knows; the terminal's palette decides the shade.
#[derive(Copy, Clone, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub enum AnsiColor {
    /// Black: `\x1b[30m`.
    Black,
    /// Red: `\x1b[31m`.
    Red,
    /// Green: `\x1b[32m`.
    Green,
    /// Yellow: `\x1b[33m`.
    Yellow,
    /// Blue: `\x1b[34m`.
    Blue,
    /// Magenta: `\x1b[35m`.
    Magenta,
    /// Cyan: `\x1b[36m`.
    Cyan,
    /// White: `\x1b[37m`.
    White,
    /// Bright black (grey): `\x1b[90m`.
    BrightBlack,
    /// Bright red: `\x1b[91m`.
    BrightRed,
    /// Bright green: `\x1b[92m`.
    BrightGreen,
    /// Bright yellow: `\x1b[93m`.
    BrightYellow,
    /// Bright blue: `\x1b[94m`.
    BrightBlue,
    /// Bright magenta: `\x1b[95m`.
    BrightMagenta,
    /// Bright cyan: `\x1b[96m`.
    BrightCyan,
    /// Bright white: `\x1b[97m`.
    BrightWhite,
}

impl AnsiColor {
    /// The escape code that makes this the text colour.
    pub fn render_fg(self) -> impl fmt::Display + Copy {
        Color::Ansi(self).render_fg()
    }

    /// The escape code that makes this the background colour.
    pub fn render_bg(self) -> impl fmt::Display + Copy {
        Color::Ansi(self).render_bg()
    }

    /// A style with this foreground on the background `bg`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::AnsiColor;
    /// let warn = AnsiColor::Black.on(AnsiColor::Yellow);
    /// assert_eq!(warn.render().to_string(), "\x1b[30m\x1b[43m");
    /// ```
    pub fn on(self, bg: impl Into<Color>) -> Style {
        Style::new()
            .fg_color(Some(Color::Ansi(self)))
            .bg_color(Some(bg.into()))
    }

    /// A style with this foreground on the terminal's own background.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::AnsiColor;
    /// const OK: varlo::builder::styling::Style = AnsiColor::Green.on_default();
    /// # let _ = OK;
    /// ```
    pub const fn on_default(self) -> Style {
        Style::new().fg_color(Some(Color::Ansi(self)))
    }

    /// The bright (`yes`) or normal form of the same colour.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::AnsiColor;
    /// assert_eq!(AnsiColor::Red.bright(true), AnsiColor::BrightRed);
    /// assert!(AnsiColor::Red.bright(true).is_bright());
    /// ```
    pub const fn bright(self, yes: bool) -> Self {
        let index = self.index() % 8 + if yes { 8 } else { 0 };
        Self::from_index(index)
    }

    /// Whether this is one of the eight bright colours.
    pub const fn is_bright(self) -> bool {
        self.index() >= 8
    }

    const fn index(self) -> u8 {
        self as u8
    }

    const fn from_index(index: u8) -> Self {
        match index {
            0 => AnsiColor::Black,
            1 => AnsiColor::Red,
            2 => AnsiColor::Green,
            3 => AnsiColor::Yellow,
            4 => AnsiColor::Blue,
            5 => AnsiColor::Magenta,
            6 => AnsiColor::Cyan,
            7 => AnsiColor::White,
            8 => AnsiColor::BrightBlack,
            9 => AnsiColor::BrightRed,
            10 => AnsiColor::BrightGreen,
            11 => AnsiColor::BrightYellow,
            12 => AnsiColor::BrightBlue,
            13 => AnsiColor::BrightMagenta,
            14 => AnsiColor::BrightCyan,
            _ => AnsiColor::BrightWhite,
        }
    }
}

/// A colour of the 256-colour palette: 0–15 are the [`AnsiColor`]s, then a 6×6×6 cube and a
/// grey ramp.
#[derive(Copy, Clone, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Ansi256Color(pub u8);

impl Ansi256Color {
    /// The escape code that makes this the text colour.
    pub fn render_fg(self) -> impl fmt::Display + Copy {
        Color::Ansi256(self).render_fg()
    }

    /// The escape code that makes this the background colour.
    pub fn render_bg(self) -> impl fmt::Display + Copy {
        Color::Ansi256(self).render_bg()
    }

    /// A style with this foreground on the background `bg`.
    pub fn on(self, bg: impl Into<Color>) -> Style {
        Style::new()
            .fg_color(Some(Color::Ansi256(self)))
            .bg_color(Some(bg.into()))
    }

    /// A style with this foreground on the terminal's own background.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// const ORANGE: varlo::builder::styling::Style =
    ///     varlo::builder::styling::Ansi256Color(208).on_default();
    /// # let _ = ORANGE;
    /// ```
    pub const fn on_default(self) -> Style {
        Style::new().fg_color(Some(Color::Ansi256(self)))
    }

    /// The palette index.
    pub const fn index(self) -> u8 {
        self.0
    }

    /// The sixteen-colour equivalent, for indices below 16.
    pub const fn into_ansi(self) -> Option<AnsiColor> {
        if self.0 < 16 {
            Some(AnsiColor::from_index(self.0))
        } else {
            None
        }
    }

    /// The palette entry of a sixteen-colour value.
    pub const fn from_ansi(color: AnsiColor) -> Self {
        Ansi256Color(color.index())
    }
}

impl From<u8> for Ansi256Color {
    fn from(index: u8) -> Self {
        Ansi256Color(index)
    }
}

impl From<AnsiColor> for Ansi256Color {
    fn from(color: AnsiColor) -> Self {
        Ansi256Color::from_ansi(color)
    }
}

/// A 24-bit colour: red, green, blue.
#[derive(Copy, Clone, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct RgbColor(pub u8, pub u8, pub u8);

impl RgbColor {
    /// The escape code that makes this the text colour.
    pub fn render_fg(self) -> impl fmt::Display + Copy {
        Color::Rgb(self).render_fg()
    }

    /// The escape code that makes this the background colour.
    pub fn render_bg(self) -> impl fmt::Display + Copy {
        Color::Rgb(self).render_bg()
    }

    /// A style with this foreground on the background `bg`.
    pub fn on(self, bg: impl Into<Color>) -> Style {
        Style::new()
            .fg_color(Some(Color::Rgb(self)))
            .bg_color(Some(bg.into()))
    }

    /// A style with this foreground on the terminal's own background.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// const TEAL: varlo::builder::styling::Style =
    ///     varlo::builder::styling::RgbColor(0, 128, 128).on_default();
    /// # let _ = TEAL;
    /// ```
    pub const fn on_default(self) -> Style {
        Style::new().fg_color(Some(Color::Rgb(self)))
    }

    /// The red component.
    pub const fn r(self) -> u8 {
        self.0
    }

    /// The green component.
    pub const fn g(self) -> u8 {
        self.1
    }

    /// The blue component.
    pub const fn b(self) -> u8 {
        self.2
    }
}

impl From<(u8, u8, u8)> for RgbColor {
    fn from((r, g, b): (u8, u8, u8)) -> Self {
        RgbColor(r, g, b)
    }
}

/// Any colour a style can use.
#[derive(Copy, Clone, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub enum Color {
    /// One of the sixteen basic colours.
    Ansi(AnsiColor),
    /// A colour of the 256-colour palette.
    Ansi256(Ansi256Color),
    /// A 24-bit colour.
    Rgb(RgbColor),
}

impl Color {
    /// A style with this foreground on the background `bg`.
    pub fn on(self, bg: impl Into<Color>) -> Style {
        Style::new().fg_color(Some(self)).bg_color(Some(bg.into()))
    }

    /// A style with this foreground on the terminal's own background.
    pub const fn on_default(self) -> Style {
        Style::new().fg_color(Some(self))
    }

    /// The escape code that makes this the text colour.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{AnsiColor, Color};
    /// assert_eq!(Color::Ansi(AnsiColor::Red).render_fg().to_string(), "\x1b[31m");
    /// ```
    pub fn render_fg(self) -> impl fmt::Display + Copy {
        ColorCode(self, 38)
    }

    /// The escape code that makes this the background colour.
    pub fn render_bg(self) -> impl fmt::Display + Copy {
        ColorCode(self, 48)
    }

    /// Writes the escape code's parameters for this colour as a foreground (`layer` 38),
    /// background (48) or underline colour (58).
    fn write_params(self, layer: u8, out: &mut dyn fmt::Write) -> fmt::Result {
        match self {
            Color::Ansi(c) => {
                let i = c.index();
                if layer == 58 {
                    // Underline colours exist only in the 256/RGB forms.
                    write_numbers(out, &[58, 5, i])
                } else {
                    // 30/40 for the normal colours, 90/100 for the bright ones.
                    let base = if i >= 8 { layer + 52 } else { layer - 8 };
                    write_numbers(out, &[base + i % 8])
                }
            }
            Color::Ansi256(c) => write_numbers(out, &[layer, 5, c.0]),
            Color::Rgb(c) => write_numbers(out, &[layer, 2, c.0, c.1, c.2]),
        }
    }
}

/// `n;n;n`: the parameters of an escape code, written without the formatting machinery,
/// which cost every program a kilobyte here.
#[inline(never)]
fn write_numbers(out: &mut dyn fmt::Write, numbers: &[u8]) -> fmt::Result {
    for (k, &n) in numbers.iter().enumerate() {
        if k > 0 {
            out.write_char(';')?;
        }
        if n >= 100 {
            out.write_char(char::from(b'0' + n / 100))?;
        }
        if n >= 10 {
            out.write_char(char::from(b'0' + n / 10 % 10))?;
        }
        out.write_char(char::from(b'0' + n % 10))?;
    }
    Ok(())
}

#[derive(Copy, Clone)]
struct ColorCode(Color, u8);

impl fmt::Display for ColorCode {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str("\x1b[")?;
        self.0.write_params(self.1, f)?;
        f.write_str("m")
    }
}

impl From<AnsiColor> for Color {
    fn from(c: AnsiColor) -> Self {
        Color::Ansi(c)
    }
}

impl From<Ansi256Color> for Color {
    fn from(c: Ansi256Color) -> Self {
        Color::Ansi256(c)
    }
}

impl From<RgbColor> for Color {
    fn from(c: RgbColor) -> Self {
        Color::Rgb(c)
    }
}

impl From<u8> for Color {
    fn from(index: u8) -> Self {
        Color::Ansi256(Ansi256Color(index))
    }
}

impl From<(u8, u8, u8)> for Color {
    fn from(rgb: (u8, u8, u8)) -> Self {
        Color::Rgb(rgb.into())
    }
}

/// Text effects (bold, underline, ...), combined with `|`.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::styling::{Effects, Style};
/// const LOUD: Style = Style::new().effects(Effects::BOLD.insert(Effects::UNDERLINE));
/// assert!(LOUD.get_effects().contains(Effects::BOLD));
/// ```
#[derive(Copy, Clone, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Effects(u16);

impl Effects {
    /// No effect.
    pub const PLAIN: Self = Effects(0);
    /// Bold or increased intensity: `\x1b[1m`.
    pub const BOLD: Self = Effects(1 << 0);
    /// Faint or decreased intensity: `\x1b[2m`.
    pub const DIMMED: Self = Effects(1 << 1);
    /// Italic: `\x1b[3m`.
    pub const ITALIC: Self = Effects(1 << 2);
    /// Underlined: `\x1b[4m`.
    pub const UNDERLINE: Self = Effects(1 << 3);
    /// Doubly underlined: `\x1b[21m`.
    pub const DOUBLE_UNDERLINE: Self = Effects(1 << 4);
    /// Curly underline: `\x1b[4:3m`.
    pub const CURLY_UNDERLINE: Self = Effects(1 << 5);
    /// Dotted underline: `\x1b[4:4m`.
    pub const DOTTED_UNDERLINE: Self = Effects(1 << 6);
    /// Dashed underline: `\x1b[4:5m`.
    pub const DASHED_UNDERLINE: Self = Effects(1 << 7);
    /// Blinking: `\x1b[5m`.
    pub const BLINK: Self = Effects(1 << 8);
    /// Foreground and background swapped: `\x1b[7m`.
    pub const INVERT: Self = Effects(1 << 9);
    /// Invisible: `\x1b[8m`.
    pub const HIDDEN: Self = Effects(1 << 10);
    /// Crossed out: `\x1b[9m`.
    pub const STRIKETHROUGH: Self = Effects(1 << 11);

    // Each effect's bit, in the order its code is written, and the code.
    const CODES: [(Effects, &'static str); 12] = [
        (Effects::BOLD, "\x1b[1m"),
        (Effects::DIMMED, "\x1b[2m"),
        (Effects::ITALIC, "\x1b[3m"),
        (Effects::UNDERLINE, "\x1b[4m"),
        (Effects::DOUBLE_UNDERLINE, "\x1b[21m"),
        (Effects::CURLY_UNDERLINE, "\x1b[4:3m"),
        (Effects::DOTTED_UNDERLINE, "\x1b[4:4m"),
        (Effects::DASHED_UNDERLINE, "\x1b[4:5m"),
        (Effects::BLINK, "\x1b[5m"),
        (Effects::INVERT, "\x1b[7m"),
        (Effects::HIDDEN, "\x1b[8m"),
        (Effects::STRIKETHROUGH, "\x1b[9m"),
    ];

    /// No effect; the same as [`Effects::PLAIN`].
    pub const fn new() -> Self {
        Effects::PLAIN
    }

    /// Whether no effect is set.
    pub const fn is_plain(self) -> bool {
        self.0 == 0
    }

    /// Whether every effect of `other` is set.
    pub const fn contains(self, other: Effects) -> bool {
        self.0 & other.0 == other.0
    }

    /// These effects and those of `other`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::Effects;
    /// let e = Effects::BOLD.insert(Effects::UNDERLINE);
    /// assert!(e.contains(Effects::BOLD) && e.contains(Effects::UNDERLINE));
    /// ```
    pub const fn insert(self, other: Effects) -> Self {
        Effects(self.0 | other.0)
    }

    /// These effects without those of `other`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::Effects;
    /// let e = (Effects::BOLD | Effects::UNDERLINE).remove(Effects::BOLD);
    /// assert_eq!(e, Effects::UNDERLINE);
    /// ```
    pub const fn remove(self, other: Effects) -> Self {
        Effects(self.0 & !other.0)
    }

    /// These effects with those of `other` set (`yes`) or cleared.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::Effects;
    /// assert_eq!(Effects::new().set(Effects::ITALIC, true), Effects::ITALIC);
    /// assert!(Effects::ITALIC.set(Effects::ITALIC, false).is_plain());
    /// ```
    pub const fn set(self, other: Effects, yes: bool) -> Self {
        if yes {
            self.insert(other)
        } else {
            self.remove(other)
        }
    }

    /// No effect at all.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::Effects;
    /// assert!((Effects::BOLD | Effects::BLINK).clear().is_plain());
    /// ```
    pub const fn clear(self) -> Self {
        Effects::PLAIN
    }
}

impl fmt::Debug for Effects {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        const NAMES: [&str; 12] = [
            "BOLD",
            "DIMMED",
            "ITALIC",
            "UNDERLINE",
            "DOUBLE_UNDERLINE",
            "CURLY_UNDERLINE",
            "DOTTED_UNDERLINE",
            "DASHED_UNDERLINE",
            "BLINK",
            "INVERT",
            "HIDDEN",
            "STRIKETHROUGH",
        ];
        f.write_str("Effects(")?;
        let mut first = true;
        for (i, name) in NAMES.iter().enumerate() {
            if self.0 & (1 << i) != 0 {
                if !first {
                    f.write_str(" | ")?;
                }
                f.write_str(name)?;
                first = false;
            }
        }
        if first {
            f.write_str("PLAIN")?;
        }
        f.write_str(")")
    }
}

impl std::ops::BitOr for Effects {
    type Output = Self;
    fn bitor(self, rhs: Self) -> Self {
        self.insert(rhs)
    }
}

impl std::ops::BitOrAssign for Effects {
    fn bitor_assign(&mut self, rhs: Self) {
        *self = self.insert(rhs);
    }
}

impl std::ops::Sub for Effects {
    type Output = Self;
    fn sub(self, rhs: Self) -> Self {
        self.remove(rhs)
    }
}

impl std::ops::SubAssign for Effects {
    fn sub_assign(&mut self, rhs: Self) {
        *self = self.remove(rhs);
    }
}

/// A foreground, a background, an underline colour and effects.
///
/// `{}` of a style writes its escape code and `{:#}` the code that resets it, so that
/// `format!("{s}text{s:#}")` styles `text`; [`Style::render`] and [`Style::render_reset`] do
/// the same.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::styling::{AnsiColor, Color, Style};
/// const ERROR: Style = Style::new().bold().fg_color(Some(Color::Ansi(AnsiColor::Red)));
/// assert_eq!(format!("{ERROR}oops{ERROR:#}"), "\x1b[1m\x1b[31moops\x1b[0m");
/// ```
#[derive(Copy, Clone, Debug, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Style {
    fg: Option<Color>,
    bg: Option<Color>,
    underline: Option<Color>,
    effects: Effects,
}

impl Style {
    /// The plain style: no colour, no effect.
    pub const fn new() -> Self {
        Style {
            fg: None,
            bg: None,
            underline: None,
            effects: Effects::PLAIN,
        }
    }

    /// Sets the foreground colour (`None`: the terminal's own).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{AnsiColor, Color, Style};
    /// let style = Style::new().fg_color(Some(AnsiColor::Green.into()));
    /// assert_eq!(style.get_fg_color(), Some(Color::Ansi(AnsiColor::Green)));
    /// ```
    pub const fn fg_color(mut self, color: Option<Color>) -> Self {
        self.fg = color;
        self
    }

    /// Sets the background colour (`None`: the terminal's own).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{Ansi256Color, Color, Style};
    /// let style = Style::new().bg_color(Some(Ansi256Color(236).into()));
    /// assert_eq!(style.get_bg_color(), Some(Color::Ansi256(Ansi256Color(236))));
    /// ```
    pub const fn bg_color(mut self, color: Option<Color>) -> Self {
        self.bg = color;
        self
    }

    /// Sets the colour of underlines (`None`: the text's colour).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{RgbColor, Style};
    /// let style = Style::new().underline().underline_color(Some(RgbColor(255, 0, 0).into()));
    /// assert!(style.get_underline_color().is_some());
    /// ```
    pub const fn underline_color(mut self, color: Option<Color>) -> Self {
        self.underline = color;
        self
    }

    /// Replaces the effects.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{Effects, Style};
    /// let style = Style::new().effects(Effects::BOLD | Effects::ITALIC);
    /// assert!(style.get_effects().contains(Effects::ITALIC));
    /// ```
    pub const fn effects(mut self, effects: Effects) -> Self {
        self.effects = effects;
        self
    }

    /// Adds bold.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{Effects, Style};
    /// assert!(Style::new().bold().get_effects().contains(Effects::BOLD));
    /// ```
    pub const fn bold(self) -> Self {
        self.effects(self.effects.insert(Effects::BOLD))
    }

    /// Adds faint intensity.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{Effects, Style};
    /// assert!(Style::new().dimmed().get_effects().contains(Effects::DIMMED));
    /// ```
    pub const fn dimmed(self) -> Self {
        self.effects(self.effects.insert(Effects::DIMMED))
    }

    /// Adds italic.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{Effects, Style};
    /// assert!(Style::new().italic().get_effects().contains(Effects::ITALIC));
    /// ```
    pub const fn italic(self) -> Self {
        self.effects(self.effects.insert(Effects::ITALIC))
    }

    /// Adds an underline.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{Effects, Style};
    /// assert!(Style::new().underline().get_effects().contains(Effects::UNDERLINE));
    /// ```
    pub const fn underline(self) -> Self {
        self.effects(self.effects.insert(Effects::UNDERLINE))
    }

    /// Adds blinking.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{Effects, Style};
    /// assert!(Style::new().blink().get_effects().contains(Effects::BLINK));
    /// ```
    pub const fn blink(self) -> Self {
        self.effects(self.effects.insert(Effects::BLINK))
    }

    /// Swaps foreground and background.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{Effects, Style};
    /// assert!(Style::new().invert().get_effects().contains(Effects::INVERT));
    /// ```
    pub const fn invert(self) -> Self {
        self.effects(self.effects.insert(Effects::INVERT))
    }

    /// Makes the text invisible.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{Effects, Style};
    /// assert!(Style::new().hidden().get_effects().contains(Effects::HIDDEN));
    /// ```
    pub const fn hidden(self) -> Self {
        self.effects(self.effects.insert(Effects::HIDDEN))
    }

    /// Crosses the text out.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::{Effects, Style};
    /// assert!(Style::new().strikethrough().get_effects().contains(Effects::STRIKETHROUGH));
    /// ```
    pub const fn strikethrough(self) -> Self {
        self.effects(self.effects.insert(Effects::STRIKETHROUGH))
    }

    /// The foreground colour.
    pub const fn get_fg_color(self) -> Option<Color> {
        self.fg
    }

    /// The background colour.
    pub const fn get_bg_color(self) -> Option<Color> {
        self.bg
    }

    /// The underline colour.
    pub const fn get_underline_color(self) -> Option<Color> {
        self.underline
    }

    /// The effects.
    pub const fn get_effects(self) -> Effects {
        self.effects
    }

    /// Whether the style changes nothing (and so writes no escape code).
    pub const fn is_plain(self) -> bool {
        self.fg.is_none()
            && self.bg.is_none()
            && self.underline.is_none()
            && self.effects.is_plain()
    }

    /// The escape code that starts this style (empty for the plain style).
    pub fn render(self) -> impl fmt::Display + Copy {
        StyleCode {
            style: self,
            reset: false,
        }
    }

    /// The escape code that ends this style (empty for the plain style).
    pub fn render_reset(self) -> impl fmt::Display + Copy {
        StyleCode {
            style: self,
            reset: true,
        }
    }

    #[inline(never)]
    pub(crate) fn write_start(&self, f: &mut dyn fmt::Write) -> fmt::Result {
        // Each effect's code by its bit, lowest first.
        let mut bits = self.effects.0 & ((1 << EFFECT_CODES.len()) - 1);
        while bits != 0 {
            f.write_str(EFFECT_CODES[bits.trailing_zeros() as usize])?;
            bits &= bits - 1;
        }
        for (color, layer) in [(self.fg, 38), (self.bg, 48), (self.underline, 58)] {
            if let Some(c) = color {
                f.write_str("\x1b[")?;
                c.write_params(layer, f)?;
                f.write_str("m")?;
            }
        }
        Ok(())
    }

    fn write_reset(&self, f: &mut dyn fmt::Write) -> fmt::Result {
        if self.is_plain() {
            Ok(())
        } else {
            f.write_str(RESET)
        }
    }
}

/// The start code of each effect, at the place of its bit (checked when compiling): looked up
/// by the bits set rather than by testing every effect, whose loop the compiler unrolls.
static EFFECT_CODES: [&str; 12] = {
    let mut codes = [""; 12];
    let mut i = 0;
    while i < codes.len() {
        assert!(Effects::CODES[i].0 .0 == 1 << i);
        codes[i] = Effects::CODES[i].1;
        i += 1;
    }
    codes
};

/// The code that ends every style.
pub(crate) const RESET: &str = "\x1b[0m";

impl fmt::Display for Style {
    /// `{}` writes the start code, `{:#}` the reset code.
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        if f.alternate() {
            self.write_reset(f)
        } else {
            self.write_start(f)
        }
    }
}

#[derive(Copy, Clone)]
struct StyleCode {
    style: Style,
    reset: bool,
}

impl fmt::Display for StyleCode {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        if self.reset {
            self.style.write_reset(f)
        } else {
            self.style.write_start(f)
        }
    }
}

impl From<Color> for Style {
    fn from(c: Color) -> Self {
        c.on_default()
    }
}

impl From<AnsiColor> for Style {
    fn from(c: AnsiColor) -> Self {
        c.on_default()
    }
}

impl From<Ansi256Color> for Style {
    fn from(c: Ansi256Color) -> Self {
        c.on_default()
    }
}

impl From<RgbColor> for Style {
    fn from(c: RgbColor) -> Self {
        c.on_default()
    }
}

impl From<Effects> for Style {
    fn from(e: Effects) -> Self {
        Style::new().effects(e)
    }
}

impl std::ops::BitOr<Effects> for Style {
    type Output = Self;
    fn bitor(self, rhs: Effects) -> Self {
        self.effects(self.effects.insert(rhs))
    }
}

impl std::ops::BitOrAssign<Effects> for Style {
    fn bitor_assign(&mut self, rhs: Effects) {
        *self = *self | rhs;
    }
}

impl std::ops::Sub<Effects> for Style {
    type Output = Self;
    fn sub(self, rhs: Effects) -> Self {
        self.effects(self.effects.remove(rhs))
    }
}

impl std::ops::SubAssign<Effects> for Style {
    fn sub_assign(&mut self, rhs: Effects) {
        *self = *self - rhs;
    }
}

impl PartialEq<Effects> for Style {
    fn eq(&self, other: &Effects) -> bool {
        self.fg.is_none() && self.bg.is_none() && self.underline.is_none() && self.effects == *other
    }
}

/// Ends every style: `{}` writes `\x1b[0m`.
#[derive(Copy, Clone, Debug, Default, PartialEq, Eq, Hash)]
pub struct Reset;

impl Reset {
    /// The reset code.
    pub fn render(self) -> impl fmt::Display + Copy {
        self
    }
}

impl fmt::Display for Reset {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(RESET)
    }
}

pub use crate::builder::styles::Styles;

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn each_style_writes_its_escape_codes() {
        let cases: [(Style, &str); 8] = [
            (Style::new(), ""),
            (Style::new().bold().underline(), "\x1b[1m\x1b[4m"),
            (AnsiColor::Red.on_default(), "\x1b[31m"),
            (AnsiColor::BrightCyan.on_default(), "\x1b[96m"),
            (
                AnsiColor::White.on(AnsiColor::BrightBlue),
                "\x1b[37m\x1b[104m",
            ),
            (
                Ansi256Color(208).on_default().dimmed(),
                "\x1b[2m\x1b[38;5;208m",
            ),
            (
                RgbColor(1, 2, 3).on(Color::Ansi(AnsiColor::Black)),
                "\x1b[38;2;1;2;3m\x1b[40m",
            ),
            (
                Style::new().underline_color(Some(AnsiColor::Red.into())),
                "\x1b[58;5;1m",
            ),
        ];
        for (style, code) in cases {
            assert_eq!(style.render().to_string(), code, "{:?}", style);
            assert_eq!(format!("{style}"), code);
            let reset = if code.is_empty() { "" } else { RESET };
            assert_eq!(format!("{style:#}"), reset);
            assert_eq!(style.render_reset().to_string(), reset);
        }
        assert_eq!(AnsiColor::Red.bright(true), AnsiColor::BrightRed);
        assert_eq!(AnsiColor::BrightRed.bright(false), AnsiColor::Red);
        let effects = Effects::BOLD | Effects::UNDERLINE | Effects::STRIKETHROUGH;
        assert_eq!(
            format!("{effects:?}"),
            "Effects(BOLD | UNDERLINE | STRIKETHROUGH)"
        );
        assert_eq!(format!("{:?}", Effects::PLAIN), "Effects(PLAIN)");
    }
}
