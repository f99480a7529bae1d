#pragma once

#include "Util/Object/MetaObject.h"

/// The text by which a signal or slot is known: "sigRenamed(uint,const String&)".
namespace Reflection::Signature
{

/// The table row for a member, from its declaration as the compiler quoted it.
MetaObject::MethodEntry Parse(const MetaObject::Declaration& declaration);

/// Drops the outer blanks and those around brackets, stars and commas.
std::string DropBlanks(std::string_view text);

/// Drops every "std::", which tables do not hold.
std::string DropStdPrefixes(std::string text);

} // namespace Reflection::Signature
