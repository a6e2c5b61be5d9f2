/*
 * Builds the messages of the registry's two exceptions, such as "Class Quiz cannot be created
 * without arguments."; the first also keeps the bare name for className().
 */
#include "platform/registry/ClassNotFound.h"

namespace platform {

ClassNotFound::ClassNotFound(const std::string& className)
    : std::runtime_error("Class " + className + " could not be found."), _className(className) {}

ClassNotConstructible::ClassNotConstructible(const std::string& className, bool withArguments)
    : std::runtime_error("Class " + className + " cannot be created " +
                         (withArguments ? "with these arguments." : "without arguments.")) {}

}  // namespace platform
