// SPDX-License-Identifier: MIT
// Copyright 2026-2027 Veltrano developers.

#include "Declarations.h"

#include <sapi/embed/php_embed.h>
#include <zend_exceptions.h>

#include "declarations_php.h"   // kDeclarationsPhp, generated from declarations.php

namespace {

void setGlobalString(const char *name, const std::string &value)
{
    zval v;
    ZVAL_STRINGL(&v, value.data(), value.size());
    zend_hash_str_update(&EG(symbol_table), name, strlen(name), &v);
}

void setIniValue(const char *name, const char *value)
{
    zend_string *key = zend_string_init(name, strlen(name), 0);
    zend_alter_ini_entry_chars(key, value, strlen(value), PHP_INI_SYSTEM, PHP_INI_STAGE_RUNTIME);
    zend_string_release(key);
}

} // namespace

bool writeDeclarations(bool references, const std::string &name, const std::string &input, std::string &output,
                       std::string &error)
{
    if (!zend_hash_str_exists(&module_registry, "tokenizer", strlen("tokenizer"))) {
        error = "PHP's tokenizer extension is not loaded (Debian's php8.2-common and its 20-tokenizer.ini "
                "in the embed SAPI's conf.d bring it)";
        return false;
    }
    // A big generated file tokenizes into objects many times its size.
    setIniValue("memory_limit", "1024M");
    setIniValue("display_errors", "0");
    // Past start-up, so that a file that cannot be opened is reported by its own name.
    PG(during_request_startup) = 0;
    setGlobalString("veltrano_name", name);
    setGlobalString("veltrano_input", input);
    // The script is compiled from memory: neither the disk nor the include path is involved.
    const std::string code = std::string(kDeclarationsPhp).substr(strlen("<?php"));
    volatile bool ok = false;
    zend_try {
        if (zend_eval_stringl(code.data(), code.size(), nullptr, "veltrano declarations") == SUCCESS) {
            zval result;
            const std::string call = std::string(references ? "veltrano_references_main" : "veltrano_declarations_main")
                                   + "($veltrano_name, $veltrano_input)";
            if (zend_eval_stringl(call.data(), call.size(), &result, "veltrano declarations") == SUCCESS) {
                if (Z_TYPE(result) == IS_STRING) {
                    output.assign(Z_STRVAL(result), Z_STRLEN(result));
                    ok = true;
                }
                zval_ptr_dtor(&result);
            }
        }
    } zend_end_try();
    if (!ok) {
        error = "the declarations could not be read";
        if (EG(exception)) {
            zend_clear_exception();
            error += " (an exception in the reader)";
        }
    }
    return ok;
}
