#pragma once

#include <string>

// The "declarations" mode of the engine: the declarations of PHP code, found by
// declarations.php over PHP's own tokenizer, as JSON lines (see that file). Runs inside a request
// the caller has started. name names the document whose text input is; an empty name makes input
// a list of files, one a line, each read from the disk. Returns false, with error set, when the
// engine could not do it (the tokenizer extension missing, the script failing).
bool writeDeclarations(const std::string &name, const std::string &input, std::string &output, std::string &error);
