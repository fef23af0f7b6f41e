#pragma once

#include <string>

// The "declarations" and "references" modes of the engine, read by declarations.php over PHP's
// own tokenizer, as JSON lines (see that file). Run inside a request the caller has started.
// declarations: name names the document whose text input is; an empty name makes input a list of
// files, one a line, each read from the disk. references: the uses of name in the files input
// lists. Returns false, with error set, when the engine could not do it (the tokenizer extension
// missing, the script failing).
bool writeDeclarations(bool references, const std::string &name, const std::string &input, std::string &output,
                       std::string &error);
