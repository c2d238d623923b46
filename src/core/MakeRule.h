#pragma once

#include <string>
#include <vector>

#include "Messages.h"

namespace Raskelt {

// A dependency rule as make and ninja both read it back.

// The name as the rule spells it: a blank, "#" and ":" after a backslash, "$" doubled, and
// backslashes just before a blank doubled: "my font#1:$.bdf" -> "my\ font\#1\:$$.bdf".
std::string MakeRuleName(const std::string& name);

// Why make or ninja cannot read the name back from a rule, whatever the escape, or empty when
// both can: "ninja ends a name at \"'\"", "make reads \"=\" as an assignment".
TMessage MakeRuleFault(const std::string& name);

// "out.c out.h: \\\n dep1 \\\n dep2\n", every name spelt by MakeRuleName: one rule whose
// targets all have the dependencies, as make reads it and ninja for the outputs of one build.
std::string MakeRuleText(const std::vector<std::string>& targets,
                         const std::vector<std::string>& dependencies);

} // namespace Raskelt
