//! Inner doc
/*! inner block doc */
/// Outer doc with "quotes" and \ backslash
/** outer block
 * doc */
struct S; // plain comment
/* nested /* block */ comment */
//// not a doc
/*** not a doc either */