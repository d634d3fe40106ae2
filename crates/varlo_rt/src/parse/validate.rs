//! The rules checked once a level's command line is read: groups recorded, conflicts,
//! exclusivity, required and conditionally required arguments.
use std::ffi::OsStr;
use std::sync::Arc;

use crate::builder::value_parser::AnyValue;
use crate::builder::{Arg, ArgPredicate, OsStr as VarloOsStr};
use crate::error::{ContextKind, ContextValue, Error};
use crate::output::usage::arg_display;
use crate::parse::matches::Matched;
use crate::parse::parser::Level;
use crate::{Id, ValueSource};

impl Level<'_> {
    /// Records each group whose members were given, its values being the members' ids.
    pub(super) fn record_groups(&mut self) {
        let cmd = self.cmd;
        let mut ids: Vec<&Id> = cmd.groups.iter().map(|g| &g.id).collect();
        for a in &cmd.args {
            for g in &a.groups {
                if !ids.contains(&g) {
                    ids.push(g);
                }
            }
        }
        for gid in ids {
            let given: Vec<AnyValue> = cmd
                .group_members(gid.as_str())
                .into_iter()
                .filter(|m| self.explicit(m.as_str()))
                .map(|m| Arc::new(m) as AnyValue)
                .collect();
            if !given.is_empty() && self.m.find(gid.as_str()).is_none() {
                let mut group =
                    Matched::new(gid.clone(), ValueSource::CommandLine, given, Vec::new());
                // Where the group was given: wherever its members were.
                let mut at: Vec<usize> = cmd
                    .group_members(gid.as_str())
                    .iter()
                    .filter_map(|m| self.m.find(m.as_str()))
                    .flat_map(|m| m.indices.iter().copied())
                    .collect();
                at.sort_unstable();
                group.indices = at;
                self.m.args.push(group);
            }
        }
    }

    /// Whether `id`, an argument or a group, was given (on the command line or through
    /// the environment); a group is given when one of its members is.
    pub(super) fn given(&self, id: &str) -> bool {
        self.explicit(id)
            || (self.cmd.find_arg(id).is_none()
                && self
                    .cmd
                    .group_members(id)
                    .iter()
                    .any(|m| self.explicit(m.as_str())))
    }

    /// Whether the argument (or group) `id` satisfies `pred`. Only given values count,
    /// defaults never.
    pub(super) fn satisfies(&self, id: &str, pred: &ArgPredicate) -> bool {
        match pred {
            ArgPredicate::IsPresent => self.given(id),
            ArgPredicate::Equals(want) => self.has_value(id, want),
        }
    }

    /// Whether `id` was given the value `want`, compared as its possible values are
    /// (ignoring ASCII case where the argument does).
    fn has_value(&self, id: &str, want: &OsStr) -> bool {
        let Some(found) = self.m.find(id).filter(|_| self.explicit(id)) else {
            return false;
        };
        let ignore_case = self.cmd.find_arg(id).is_some_and(|a| a.ignore_case);
        let folded = |v: &OsStr| {
            v.to_str()
                .zip(want.to_str())
                .is_some_and(|(a, b)| a.eq_ignore_ascii_case(b))
        };
        found
            .raw
            .iter()
            .any(|v| v == want || (ignore_case && folded(v)))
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

    pub(super) fn display_of(&self, id: &str) -> String {
        match self.cmd.find_arg(id) {
            Some(a) => arg_display(a),
            None => {
                let members: Vec<String> = self
                    .cmd
                    .group_members(id)
                    .iter()
                    .filter_map(|m| self.cmd.find_arg(m.as_str()))
                    .filter(|a| !a.is_hide_set())
                    .map(|a| match (a.is_positional(), a.get_value_names()) {
                        // Inside the group's brackets a positional is its bare name.
                        (true, Some(names)) => names
                            .iter()
                            .map(|n| n.as_str())
                            .collect::<Vec<_>>()
                            .join(" "),
                        (true, None) => a.get_id().as_str().to_owned(),
                        (false, _) => arg_display(a),
                    })
                    .collect();
                format!("<{}>", members.join("|"))
            }
        }
    }

    /// `e` with the usage of what it is about: the required arguments, those given here and
    /// `also`.
    fn with_given_usage(&self, mut e: Error, also: Vec<Id>) -> Error {
        if e.get(ContextKind::Usage).is_some() {
            let mut used: Vec<Id> = (0..self.cmd.args.len())
                .filter(|&k| self.given_here(k))
                .map(|k| self.cmd.args[k].id.clone())
                .collect();
            used.extend(also);
            let usage = crate::output::usage::error_usage(self.cmd, &used);
            e.insert(ContextKind::Usage, ContextValue::StyledStr(usage));
        }
        e
    }

    pub(super) fn check_conflicts(&self) -> Result<(), Error> {
        self.conflicts()
            .map_err(|e| self.with_given_usage(e, Vec::new()))
    }

    fn conflicts(&self) -> Result<(), Error> {
        let cmd = self.cmd;
        let given: Vec<&Arg> = (0..cmd.args.len())
            .filter(|&k| self.given_here(k))
            .map(|k| &cmd.args[k])
            .collect();
        let conflict =
            |a: &str, b: &str| Error::argument_conflict(cmd, a.to_owned(), vec![b.to_owned()]);
        for a in &given {
            if a.exclusive && given.len() > 1 {
                return Err(Error::argument_conflict(cmd, arg_display(a), Vec::new()));
            }
            for c in &a.conflicts_with {
                // A member does not conflict with its own group.
                if self.given(c.as_str())
                    && !a.groups.contains(c)
                    && !cmd.group_members(c.as_str()).contains(&a.id)
                {
                    return Err(conflict(&arg_display(a), &self.display_of(c.as_str())));
                }
            }
        }
        if cmd.args_conflicts_with_subcommands && !given.is_empty() {
            if let Some((name, _)) = self.m.subcommand() {
                return Err(conflict(&arg_display(given[0]), name));
            }
        }
        for g in &cmd.groups {
            let members: Vec<Id> = cmd
                .group_members(g.id.as_str())
                .into_iter()
                .filter(|m| self.explicit(m.as_str()))
                .collect();
            if !g.multiple && members.len() > 1 {
                return Err(conflict(
                    &self.display_of(members[1].as_str()),
                    &self.display_of(members[0].as_str()),
                ));
            }
            if !members.is_empty() {
                for c in &g.conflicts_with {
                    if self.given(c.as_str()) {
                        return Err(conflict(
                            &self.display_of(members[0].as_str()),
                            &self.display_of(c.as_str()),
                        ));
                    }
                }
            }
        }
        Ok(())
    }

    pub(super) fn check_required(&self) -> Result<(), Error> {
        let cmd = self.cmd;
        let mut missing: Vec<String> = Vec::new();
        let mut missing_ids: Vec<Id> = Vec::new();
        let mut note = |d: String, id: &Id| {
            if !missing.contains(&d) {
                missing.push(d);
                missing_ids.push(id.clone());
            }
        };
        for a in &cmd.args {
            if self.explicit(a.id.as_str()) {
                for r in &a.requires {
                    if !self.given(r.as_str()) {
                        note(self.display_of(r.as_str()), r);
                    }
                }
                for (pred, r) in &a.requires_if {
                    if self.satisfies(a.id.as_str(), pred) && !self.given(r.as_str()) {
                        note(self.display_of(r.as_str()), r);
                    }
                }
            }
        }
        for g in &cmd.groups {
            if self.m.contains_id(g.id.as_str()) {
                for r in &g.requires {
                    if !self.given(r.as_str()) {
                        note(self.display_of(r.as_str()), r);
                    }
                }
            }
        }
        let negated = cmd.subcommand_negates_reqs && self.m.subcommand.is_some();
        if !negated {
            for a in &cmd.args {
                if self.m.contains_id(a.id.as_str()) {
                    continue;
                }
                let any = &a.required_unless_any;
                let all = &a.required_unless_all;
                let excused = any.iter().any(|id| self.given(id.as_str()))
                    || (!all.is_empty() && all.iter().all(|id| self.given(id.as_str())));
                let equals =
                    |(id, v): &(Id, VarloOsStr)| self.has_value(id.as_str(), v.as_os_str());
                let required_if = a.required_if_any.iter().any(equals)
                    || (!a.required_if_all.is_empty() && a.required_if_all.iter().all(equals));
                // Updates (no defaults) require nothing beyond what `required` says.
                let conditional =
                    self.defaults && (!(any.is_empty() && all.is_empty()) || required_if);
                if (a.required || conditional) && !excused {
                    note(arg_display(a), &a.id);
                }
            }
            for g in &cmd.groups {
                if g.required && !self.m.contains_id(g.id.as_str()) {
                    note(self.display_of(g.id.as_str()), &g.id);
                }
            }
        }
        if missing.is_empty() {
            Ok(())
        } else {
            let e = Error::missing_required_argument(cmd, missing);
            Err(self.with_given_usage(e, missing_ids))
        }
    }
}
