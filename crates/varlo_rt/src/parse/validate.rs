//! The rules checked once a level's command line is read: groups recorded, conflicts,
//! exclusivity, required and conditionally required arguments.
use std::ffi::OsStr;
use std::sync::Arc;

use crate::builder::value_parser::AnyValue;
use crate::builder::{Arg, ArgPredicate, OsStr as VarloOsStr};
use crate::error::{ContextKind, ContextValue, Error};
use crate::output::usage::{arg_display, required_display};
use crate::parse::matches::Matched;
use crate::parse::parser::Level;
use crate::{Id, ValueSource};

/// The arguments and groups found missing, named as the error lists them, each once.
#[derive(Default)]
pub(crate) struct Missing {
    names: Vec<String>,
    ids: Vec<Id>,
}

impl Missing {
    fn note(&mut self, name: String, id: &Id) {
        if !self.names.contains(&name) {
            self.names.push(name);
            self.ids.push(id.clone());
        }
    }
}

impl<'c> Level<'c> {
    /// The members of the group `id` (none when it is no group): once the command is built,
    /// its group lists the arguments joined to it through `Arg::group` too, so this is what
    /// `Command::group_members` collects, without collecting it.
    pub(super) fn members(&self, id: &str) -> &'c [Id] {
        self.cmd.find_group(id).map_or(&[], |g| &g.args)
    }

    /// Records each group whose members were given, its values being the members' ids.
    pub(super) fn record_groups(&mut self) {
        let cmd = self.cmd;
        // Groups joined through `Arg::group` are among them since the command was built.
        for gid in cmd.groups.iter().map(|g| &g.id) {
            let members = self.members(gid.as_str());
            let mut given: Vec<AnyValue> = Vec::new();
            for m in members {
                if self.explicit(m.as_str()) {
                    given.push(Arc::new(m.clone()));
                }
            }
            if !given.is_empty() && self.m.find(gid.as_str()).is_none() {
                let mut group =
                    Matched::new(gid.clone(), ValueSource::CommandLine, given, Vec::new());
                // Where the group was given: wherever its members were.
                let mut at: Vec<usize> = Vec::new();
                for m in members {
                    if let Some(found) = self.m.find(m.as_str()) {
                        at.extend_from_slice(&found.indices);
                    }
                }
                crate::sort::sort_by(&mut at, |a, b| a.cmp(b));
                group.indices = at;
                group.type_name = Some(std::any::type_name::<Id>());
                self.m.args.push(group);
            }
        }
    }

    /// Whether `id`, an argument or a group, was given (on the command line or through
    /// the environment); a group is given when one of its members is.
    pub(super) fn given(&self, id: &str) -> bool {
        self.explicit(id)
            || (self.cmd.find_arg(id).is_none()
                && self.members(id).iter().any(|m| self.explicit(m.as_str())))
    }

    /// Whether the argument (or group) `id` satisfies `pred`. Only given values count,
    /// defaults never.
    pub(super) fn satisfies(&self, id: &str, pred: &ArgPredicate) -> bool {
        match pred {
            ArgPredicate::IsPresent => self.given(id),
            ArgPredicate::Equals(want) => self.has_value(id, want),
        }
    }

    /// Whether `id` was given the value `want`. Asked only by conditions on values, whose
    /// settings attached the code of the rare settings.
    fn has_value(&self, id: &str, want: &OsStr) -> bool {
        match self.cmd.rare_code {
            Some(code) => (code.has_value)(self, id, want),
            None => false,
        }
    }

    /// Whether `id` was given the value `want`, compared as its possible values are
    /// (ignoring ASCII case where the argument does).
    pub(crate) fn value_given(&self, id: &str, want: &OsStr) -> bool {
        let Some(found) = self.m.find(id).filter(|_| self.explicit(id)) else {
            return false;
        };
        let ignore_case = self.cmd.find_arg(id).is_some_and(|a| a.ignore_case);
        let folded = |v: &OsStr| {
            v.to_str()
                .zip(want.to_str())
                .is_some_and(|(a, b)| a.eq_ignore_ascii_case(b))
        };
        let mut words = found.raw_values();
        words.any(|v| v == want || (ignore_case && folded(v)))
    }

    /// Whether the argument at `idx` was given on this level's command line or through its
    /// environment variable (not merely inherited as a global from the parent).
    fn given_here(&self, idx: usize) -> bool {
        self.here[idx] > 0
            || self
                .m
                .find(self.cmd.args[idx].id.as_str())
                .is_some_and(|m| m.source == ValueSource::EnvVariable)
    }

    /// How the argument or group `id` is named in the list of missing arguments: a
    /// positional in its required form.
    pub(crate) fn requirement_display(&self, id: &str) -> String {
        match self.cmd.find_arg(id) {
            Some(a) => required_display(a),
            None => {
                let mut shown = String::from("<");
                let mut first = true;
                for m in &self.cmd.group_members(id) {
                    let Some(a) = self.cmd.find_arg(m.as_str()) else {
                        continue;
                    };
                    if a.is_hide_set() {
                        continue;
                    }
                    if !first {
                        shown.push('|');
                    }
                    first = false;
                    match (a.is_positional(), a.get_value_names()) {
                        // Inside the group's brackets a positional is its bare name.
                        (true, Some(names)) => {
                            for (k, n) in names.iter().enumerate() {
                                if k > 0 {
                                    shown.push(' ');
                                }
                                shown.push_str(n.as_str());
                            }
                        }
                        (true, None) => shown.push_str(a.get_id().as_str()),
                        (false, _) => shown.push_str(&arg_display(a)),
                    }
                }
                shown.push('>');
                shown
            }
        }
    }

    /// `e` with the usage of what it is about: the required arguments, those given here and
    /// `also`; the whole usage when that is nothing.
    pub(super) fn with_given_usage(&self, e: Error, also: Vec<Id>) -> Error {
        let mut used: Vec<Id> = Vec::new();
        for k in self.given_in_order() {
            used.push(self.cmd.args[k].id.clone());
        }
        used.extend(also);
        if used.is_empty() {
            return e;
        }
        self.with_usage_of(e, &used)
    }

    /// `e` with the usage of the required arguments and those `used`.
    fn with_usage_of(&self, mut e: Error, used: &[Id]) -> Error {
        if e.get(ContextKind::Usage).is_some() {
            let usage = crate::output::usage::error_usage(self.cmd, used);
            e.insert(ContextKind::Usage, ContextValue::StyledStr(usage));
        }
        e
    }

    /// Whether `a` cannot be used with the argument `id`: see `excludes`. Conflicts named
    /// by arguments or groups attached the code of the rare settings, which has `excludes`;
    /// without it, only groups of one exclude.
    #[inline(never)]
    fn excluding(&self, a: &Arg, id: &Id) -> bool {
        match self.cmd.rare_code {
            Some(code) => (code.excludes)(self, a, id),
            None => self.in_group_of_one(a, id),
        }
    }

    /// Whether `a` and the argument `id` are members of a group of one.
    fn in_group_of_one(&self, a: &Arg, id: &Id) -> bool {
        for g in &self.cmd.groups {
            let members = self.members(g.id.as_str());
            if !g.multiple && members.contains(&a.id) && self.other_member(members, a, id) {
                return true;
            }
        }
        false
    }

    /// Whether `id` is a member of `members` other than `a`, or of a group among them.
    fn other_member(&self, members: &[Id], a: &Arg, id: &Id) -> bool {
        members.iter().any(|m| *m != a.id && self.names(m, id))
    }

    /// Whether `c`, an argument or a group, names the argument `id`.
    fn names(&self, c: &Id, id: &Id) -> bool {
        match self.cmd.find_arg(c.as_str()) {
            Some(_) => c == id,
            None => self.members(c.as_str()).contains(id),
        }
    }

    /// Whether `a` cannot be used with the argument `id`, groups unrolled into their members:
    /// by its own conflicts, those of its groups, or as another member of a group of one.
    pub(crate) fn excludes(&self, a: &Arg, id: &Id) -> bool {
        let cmd = self.cmd;
        for c in &a.conflicts_with {
            // A member does not conflict with its own group.
            if !a.groups.contains(c)
                && !self.members(c.as_str()).contains(&a.id)
                && self.names(c, id)
            {
                return true;
            }
        }
        for g in &cmd.groups {
            let members = self.members(g.id.as_str());
            if members.contains(&a.id)
                && (g.conflicts_with.iter().any(|c| self.names(c, id))
                    || (!g.multiple && self.other_member(members, a, id)))
            {
                return true;
            }
        }
        false
    }

    /// The arguments given here, in the order of the command line; those from the
    /// environment after them.
    fn given_in_order(&self) -> Vec<usize> {
        self.given_in_order_from(false)
    }

    /// With `inherited`, the global arguments the parents were given count too: for
    /// conflicts, `prog --reset set` is `prog set --reset`.
    fn given_in_order_from(&self, inherited: bool) -> Vec<usize> {
        let cmd = self.cmd;
        let mut given: Vec<usize> = Vec::new();
        for k in 0..cmd.args.len() {
            if self.given_here(k) || (inherited && self.explicit(cmd.args[k].id.as_str())) {
                given.push(k);
            }
        }
        crate::sort::sort_by_cached_key(&mut given, |&k| {
            self.m
                .find(cmd.args[k].id.as_str())
                .and_then(|m| m.indices.first().copied())
                .unwrap_or(usize::MAX)
        });
        given
    }

    #[inline(never)]
    pub(super) fn check_conflicts(&self) -> Result<(), Error> {
        let cmd = self.cmd;
        // Exclusive is alone among what this level was given; a global the parent was given
        // is no company for it.
        let here = self.given_in_order();
        if here.len() > 1 {
            for &k in &here {
                if cmd.args[k].exclusive {
                    let shown = arg_display(&cmd.args[k]);
                    return Err(Error::argument_conflict(cmd, shown, Vec::new()));
                }
            }
        }
        let given = self.given_in_order_from(true);
        // The first argument given that conflicts with others is the one reported, with
        // every other it conflicts with, either way round.
        for (n, &k) in given.iter().enumerate() {
            let a = &cmd.args[k];
            let mut others: Vec<usize> = Vec::new();
            for (m, &j) in given.iter().enumerate() {
                let b = &cmd.args[j];
                if m != n && (self.excluding(a, &b.id) || self.excluding(b, &a.id)) {
                    others.push(j);
                }
            }
            if others.is_empty() {
                continue;
            }
            let mut shown = Vec::with_capacity(others.len());
            for &j in &others {
                shown.push(arg_display(&cmd.args[j]));
            }
            // The usage shows what was given apart from what it conflicts with.
            let mut used: Vec<Id> = Vec::new();
            for &j in &given {
                if !others.contains(&j) {
                    used.push(cmd.args[j].id.clone());
                }
            }
            let e = Error::argument_conflict(cmd, arg_display(a), shown);
            return Err(self.with_usage_of(e, &used));
        }
        if cmd.args_conflicts_with_subcommands && self.excluding_subcommands().is_some() {
            if let Some((name, _)) = self.m.subcommand() {
                return Err(self.subcommand_after(name));
            }
        }
        Ok(())
    }

    /// The subcommand `name` given after arguments the command excludes it with: only a
    /// command with subcommands finds one, and it has their code.
    pub(super) fn subcommand_after(&self, name: &str) -> Error {
        match self.cmd.subcommand_code {
            Some(code) => (code.after_arguments)(self, name),
            None => Error::unknown_argument(self.cmd, name.to_owned()),
        }
    }

    pub(crate) fn subcommand_after_arguments(&self, name: &str) -> Error {
        let cmd = self.cmd;
        let mut shown = Vec::new();
        for k in self.given_in_order() {
            if self.excludes_subcommands(k) {
                shown.push(arg_display(&cmd.args[k]));
            }
        }
        Error::subcommand_conflict(cmd, name.to_owned(), shown)
    }

    /// Whether an argument or group given here conflicts with `id` (an argument or a
    /// group), either way round: what it conflicts with need not be given too.
    fn conflicts_with_given(&self, id: &Id) -> bool {
        let cmd = self.cmd;
        let given = self.given_in_order_from(true);
        for &k in &given {
            let b = &cmd.args[k];
            for i in std::slice::from_ref(id)
                .iter()
                .chain(self.members(id.as_str()))
            {
                let theirs = self.excluding(b, i);
                if theirs
                    || cmd
                        .find_arg(i.as_str())
                        .is_some_and(|a| self.excluding(a, &b.id))
                {
                    return true;
                }
            }
        }
        false
    }

    #[inline(never)]
    pub(super) fn check_required(&self) -> Result<(), Error> {
        let cmd = self.cmd;
        let code = cmd.rare_code;
        let mut missing = Missing::default();
        // What the arguments and groups given require: settings that attached the code of the
        // rare settings.
        if let Some(code) = code {
            (code.required_by_given)(self, &mut missing);
        }
        // An exclusive argument is passed alone, so nothing else can be required with it.
        let mut exclusive = false;
        for k in 0..cmd.args.len() {
            exclusive |= cmd.args[k].exclusive && self.given_here(k);
        }
        // Nor with a subcommand that negates them, or that excludes the arguments.
        let negates = cmd.subcommand_negates_reqs || cmd.args_conflicts_with_subcommands;
        if !(exclusive || (negates && self.m.subcommand.is_some())) {
            for a in &cmd.args {
                if self.m.contains_id(a.id.as_str()) {
                    continue;
                }
                // Conditions on other arguments attached that code too.
                let required = match code {
                    Some(code) => (code.required_now)(self, a),
                    None => a.required,
                };
                // What cannot be used with an argument given is not required with it.
                if required && !self.conflicts_with_given(&a.id) {
                    missing.note(required_display(a), &a.id);
                }
            }
            if let Some(code) = code {
                (code.required_groups)(self, &mut missing);
            }
        }
        if missing.names.is_empty() {
            return Ok(());
        }
        let e = Error::missing_required_argument(cmd, missing.names);
        Err(self.with_given_usage(e, missing.ids))
    }

    /// What the arguments and groups given require and is not given.
    pub(crate) fn required_by_given(&self, missing: &mut Missing) {
        let cmd = self.cmd;
        for a in &cmd.args {
            if self.explicit(a.id.as_str()) {
                for r in &a.requires {
                    if !self.given(r.as_str()) {
                        missing.note(self.requirement_display(r.as_str()), r);
                    }
                }
                for (pred, r) in &a.requires_if {
                    if self.satisfies(a.id.as_str(), pred) && !self.given(r.as_str()) {
                        missing.note(self.requirement_display(r.as_str()), r);
                    }
                }
            }
        }
        for g in &cmd.groups {
            if self.m.contains_id(g.id.as_str()) {
                for r in &g.requires {
                    if !self.given(r.as_str()) {
                        missing.note(self.requirement_display(r.as_str()), r);
                    }
                }
            }
        }
    }

    /// Whether `a`, not given, is required: by its own setting or by the conditions on
    /// others, unless those excuse it.
    pub(crate) fn required_now(&self, a: &Arg) -> bool {
        let any = &a.required_unless_any;
        let all = &a.required_unless_all;
        let excused = any.iter().any(|id| self.given(id.as_str()))
            || (!all.is_empty() && all.iter().all(|id| self.given(id.as_str())));
        let equals = |(id, v): &(Id, VarloOsStr)| self.value_given(id.as_str(), v.as_os_str());
        let required_if = a.required_if_any.iter().any(equals)
            || (!a.required_if_all.is_empty() && a.required_if_all.iter().all(equals));
        // Updates (no defaults) require nothing beyond what `required` says.
        let conditional = self.defaults && (!(any.is_empty() && all.is_empty()) || required_if);
        (a.required || conditional) && !excused
    }

    /// The required groups none of whose members was given.
    pub(crate) fn required_groups(&self, missing: &mut Missing) {
        for g in &self.cmd.groups {
            if g.required && !self.m.contains_id(g.id.as_str()) && !self.conflicts_with_given(&g.id)
            {
                missing.note(self.requirement_display(g.id.as_str()), &g.id);
            }
        }
    }
}

#[cfg(test)]
mod tests {
    use crate::{Arg, ArgAction, ArgGroup, Command};

    /// Without any conflict named (nor other rare setting), a group of one still excludes
    /// its members from each other, and excuses a required member when another is given.
    #[test]
    fn a_group_of_one_excludes_without_conflicts_named() {
        let mut cmd = Command::new("prog")
            .arg(Arg::new("json").long("json").action(ArgAction::SetTrue))
            .arg(Arg::new("yaml").long("yaml").required(true))
            .arg(Arg::new("out").long("out"))
            .group(ArgGroup::new("format").args(["json", "yaml"]));
        cmd.build();
        assert!(cmd.rare_code.is_none());
        let e = cmd
            .try_get_matches_from_mut(["prog", "--out", "x", "--yaml", "y", "--json"])
            .unwrap_err();
        assert_eq!(
            e.to_string(),
            "error: the argument '--yaml <yaml>' cannot be used with '--json'\n\n\
             Usage: prog --yaml <yaml> --out <out>\n\n\
             For more information, try '--help'.\n"
        );
        assert!(cmd.try_get_matches_from_mut(["prog", "--json"]).is_ok());
        let e = cmd.try_get_matches_from_mut(["prog"]).unwrap_err();
        assert!(e.to_string().contains("--yaml <yaml>"), "{}", e);
    }
}
