//! What the generated code checks of a `#[command(subcommand)]` field's type, and of a typed
//! default, at the user's tokens before using them, so that a mistake is one error that names
//! the fix.
//!
//! The field's check is a method of [`FieldType`], chosen by method lookup as `value_parser!`
//! chooses a parser: an enum of subcommands takes the first impl, whose method asks nothing; a
//! struct of arguments takes the second, whose method asks for a bound it cannot meet, with a
//! message that names `#[command(flatten)]`; any other type takes the last, which asks for
//! `Subcommand` itself. Each failing bound implies the traits the generated code uses next at the
//! same type, so rustc reports the check alone.
use std::fmt::Display;
use std::marker::PhantomData;

use crate::{Args, Subcommand};

/// The type of a subcommand field, to check; dereferences to the later steps.
pub struct FieldType<T>(PhantomData<fn() -> T>);
/// The second step of a check.
pub struct FieldType1<T>(PhantomData<fn() -> T>);
/// The last step of a check.
pub struct FieldType2<T>(PhantomData<fn() -> T>);

impl<T> FieldType<T> {
    /// The check of `T`.
    pub const NEW: Self = FieldType(PhantomData);
}

impl<T> std::ops::Deref for FieldType<T> {
    type Target = FieldType1<T>;
    fn deref(&self) -> &FieldType1<T> {
        &FieldType1(PhantomData)
    }
}

impl<T> std::ops::Deref for FieldType1<T> {
    type Target = FieldType2<T>;
    fn deref(&self) -> &FieldType2<T> {
        &FieldType2(PhantomData)
    }
}

/// A struct of arguments marked `#[command(subcommand)]`; never implemented.
#[diagnostic::on_unimplemented(
    message = "`{Self}` is a struct of arguments, not an enum of subcommands: use `#[command(flatten)]`",
    label = "`{Self}` derives `Args`, not `Subcommand`",
    note = "`#[command(flatten)]` adds the arguments of `{Self}` to the command; `#[command(subcommand)]` takes an enum that derives `Subcommand`"
)]
pub trait ArgsMarkedSubcommand: Subcommand {}

impl<T: Subcommand> FieldType<T> {
    /// The type of a `#[command(subcommand)]` field is an enum of subcommands.
    pub fn subcommand(&self) {}
}

impl<T: Args> FieldType1<T> {
    /// A struct of arguments is not a subcommand.
    pub fn subcommand(&self)
    where
        T: ArgsMarkedSubcommand,
    {
    }
}

impl<T> FieldType2<T> {
    /// Any other type: it must derive `Subcommand`.
    pub fn subcommand(&self)
    where
        T: Subcommand,
    {
    }
}

/// A typed default that `Display` can show: every such type.
#[diagnostic::on_unimplemented(
    message = "`{Self}` cannot be shown as the default: add `value_enum` to the field if it derives `ValueEnum`, else implement `Display` for it",
    label = "`{Self}` does not implement `Display`",
    note = "`default_value_t` and `default_values_t` show defaults with `Display`, or by name when the field has `value_enum`; or give the text with `default_value = \"...\"`"
)]
pub trait ShownDefault {}

#[diagnostic::do_not_recommend]
impl<T: Display + ?Sized> ShownDefault for T {}

/// Names the bound of a typed default's type; the generated code names the function, never
/// calls it, so that a type `Display` cannot show is reported, at the setting, as a default that
/// cannot be shown rather than as a missing `ToString`.
pub fn shown_default<T: ShownDefault + ?Sized>() {}
