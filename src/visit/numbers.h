#pragma once
// How comps are written, read and summed in dialogues.
#include <string>

#include "store/comp.h"

namespace doorkit {
class Door;
}

namespace visit {

// Plain decimal digits, "-" in front when negative.
std::string FormatNumber(store::Comp n);
// Rounded to a whole number, written like FormatNumber.
std::string FormatReal(long double x);
// A typed decimal number (a fraction is allowed) rounded to a whole number; leading and
// trailing blanks are skipped, anything else that is not a number reads as 0.
store::Comp ParseComp(const std::string& text);
// One ReadLine read as ParseComp.
store::Comp ReadNumber(doorkit::Door& door);
// a + b; a sum beyond the comp range stops at its end instead of wrapping.
store::Comp AddComp(store::Comp a, store::Comp b);

}  // namespace visit
