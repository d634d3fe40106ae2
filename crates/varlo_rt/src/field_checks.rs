//! What the type of a `#[command(subcommand)]` or `#[command(flatten)]` field, or of a
//! subcommand variant's one field, must derive, and how a typed default is shown, checked by the
//! derives' generated code at the type (or the setting) before the type is used.
//!
//! Each check is a method of [`FieldType`], chosen by method lookup as `value_parser!` chooses a
//! parser: the type that derives what the setting needs takes the first impl, whose method
//! asks nothing; a type that derives the other trait (a struct of arguments marked
//! `subcommand`, an enum of subcommands marked `flatten`) takes the second, whose method asks
//! for a bound it cannot meet, with a message that names the other setting; any other type
//! takes the last, which asks for the trait itself. Each failing bound implies the trait the
//! generated code uses next at the same type, so rustc reports the check alone.
use std::marker::PhantomData;

use std::fmt::Display;

use crate::{Args, Subcommand, ValueEnum};

/// The type of a field, to check against its setting; dereferences to the later steps.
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

/// An enum of subcommands marked `#[command(flatten)]`; never implemented.
#[diagnostic::on_unimplemented(
    message = "`{Self}` is an enum of subcommands, not a struct of arguments: use `#[command(subcommand)]`",
    label = "`{Self}` derives `Subcommand`, not `Args`",
    note = "`#[command(subcommand)]` holds the subcommand that `{Self}` names; `#[command(flatten)]` takes a struct that derives `Args`"
)]
pub trait SubcommandMarkedFlatten: Args {}

/// An enum of subcommands held by a variant without a setting; never implemented.
#[diagnostic::on_unimplemented(
    message = "`{Self}` is an enum of subcommands, not a struct of arguments: mark the variant `#[command(subcommand)]` or `#[command(flatten)]`",
    label = "`{Self}` derives `Subcommand`, not `Args`",
    note = "`#[command(subcommand)]` makes the variant a subcommand with the subcommands of `{Self}` under it; `#[command(flatten)]` adds them beside the variant's siblings"
)]
pub trait SubcommandInVariant: Args {}

/// A struct of arguments held by a `#[command(subcommand)]` or `#[command(flatten)]` variant;
/// never implemented.
#[diagnostic::on_unimplemented(
    message = "`{Self}` is a struct of arguments, not an enum of subcommands: remove the variant's `#[command(...)]` setting",
    label = "`{Self}` derives `Args`, not `Subcommand`",
    note = "a variant that holds a struct of arguments is a subcommand with those arguments; `#[command(subcommand)]` and `#[command(flatten)]` take an enum that derives `Subcommand`"
)]
pub trait ArgsInVariant: Subcommand {}

/// The typed default of a value enum shown with `Display`; never implemented.
#[diagnostic::on_unimplemented(
    message = "`{Self}` is a `ValueEnum`: add `value_enum` to the field to show its default by name",
    label = "`{Self}` does not implement `Display`",
    note = "`default_value_t` and `default_values_t` show defaults with `Display`, or by name when the field has `value_enum`"
)]
pub trait ValueEnumDefault: Display {}

/// A typed default of a type without `Display`; never implemented.
#[diagnostic::on_unimplemented(
    message = "`{Self}` cannot be shown as the default: implement `Display` for it",
    label = "`{Self}` does not implement `Display`",
    note = "`default_value_t` and `default_values_t` show defaults with `Display`; or give the text with `default_value = \"...\"`"
)]
pub trait ShownDefault: Display {}

impl<T: Display> FieldType<T> {
    /// A typed default is shown with `Display`.
    pub fn shown_default(&self) {}
}

impl<T: ValueEnum> FieldType1<T> {
    /// A value enum is shown by name, with `value_enum`.
    pub fn shown_default(&self)
    where
        T: ValueEnumDefault,
    {
    }
}

impl<T: Subcommand> FieldType<T> {
    /// The type of a `#[command(subcommand)]` field is an enum of subcommands.
    pub fn subcommand(&self) {}
    /// So is the type of a `#[command(subcommand)]` or `#[command(flatten)]` variant.
    pub fn subcommand_variant(&self) {}
}

impl<T: Args> FieldType<T> {
    /// The type of a `#[command(flatten)]` field is a struct of arguments.
    pub fn flatten(&self) {}
    /// So is the type of a variant without a setting.
    pub fn args_variant(&self) {}
}

impl<T: Args> FieldType1<T> {
    /// A struct of arguments is not a subcommand.
    pub fn subcommand(&self)
    where
        T: ArgsMarkedSubcommand,
    {
    }

    /// A struct of arguments is not a variant's subcommands.
    pub fn subcommand_variant(&self)
    where
        T: ArgsInVariant,
    {
    }
}

impl<T: Subcommand> FieldType1<T> {
    /// An enum of subcommands is not flattened.
    pub fn flatten(&self)
    where
        T: SubcommandMarkedFlatten,
    {
    }

    /// An enum of subcommands is not a variant's arguments.
    pub fn args_variant(&self)
    where
        T: SubcommandInVariant,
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

    /// Any other type: it must derive `Args`.
    pub fn flatten(&self)
    where
        T: Args,
    {
    }

    /// Any other type: it must derive `Subcommand`.
    pub fn subcommand_variant(&self)
    where
        T: Subcommand,
    {
    }

    /// Any other type: it must derive `Args`.
    pub fn args_variant(&self)
    where
        T: Args,
    {
    }

    /// Any other type: it cannot be shown.
    pub fn shown_default(&self)
    where
        T: ShownDefault,
    {
    }
}
