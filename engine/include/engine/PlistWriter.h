#pragma once
// Writes engine containers as XML property lists that the plist reader reads back. String ->
// <string>, Integer -> <integer>, Float/Double -> <real>, Bool -> <true/>/<false/>, Data ->
// <data>, Dictionary/Array nested (integer keys become their decimal text). An empty result
// (or false) means the input was null, held another kind of object or nested deeper than
// kPlistMaxDepth (which also catches a container that holds itself); a log line says which.

#include "engine/Containers.h"

#include <string>

namespace engine {

std::string plistTextFromDictionary(const Dictionary* dict);
std::string plistTextFromArray(const Array* array);
// Through FileUtils::writeFileAtomically; false when the text or the write fails.
bool writePlistToFile(const Dictionary* dict, const std::string& path);

} // namespace engine
