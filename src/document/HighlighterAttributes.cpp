#include "document/HighlighterAttributes.h"

#include "document/CssScanner.h"
#include "document/Highlighters.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexersql.h>

namespace HighlighterAttributes {

namespace {

using H = QsciLexerHTML;
using Cpp = QsciLexerCPP;
using Css = QsciLexerCSS;
using Sql = QsciLexerSQL;

// The multi-language highlighter's one attribute of its own: the markers that open and close a
// script block are drawn like scheme markers. It has no settings key, so it is never stored.
const QList<AttributeDef> kMultiLanguage = {
    {"Marker", {H::ASPAtStart, H::ASPStart, H::PHPStart}, {}},
};

// The hypertext lexer styles whitespace in text as text and inside tags as the tag's interior,
// so "Space" has no style of its own. The block markers <? <% stay markers on a page.
const QList<AttributeDef> kHtml = {
    {"Escape ampersand", {H::Entity, H::SGMLEntity}, {H::Entity, H::SGMLEntity}},
    {"Comment", {H::HTMLComment, H::ASPXCComment, H::SGMLComment, H::SGMLParameterComment},
     {H::HTMLComment, H::ASPXCComment, H::SGMLComment, H::SGMLParameterComment}},
    {"Identifier", {H::Attribute, H::UnknownAttribute}, {H::Attribute, H::UnknownAttribute}},
    {"Reserved word", {H::Tag, H::UnknownTag, H::SGMLCommand},
     {H::Tag, H::UnknownTag, H::SGMLCommand}},
    {"Space", {}, {}},
    {"Symbol",
     {H::OtherInTag, H::XMLTagEnd, H::XMLStart, H::XMLEnd, H::ASPAtStart, H::ASPStart,
      H::PHPStart, H::SGMLSpecial},
     {H::OtherInTag, H::XMLTagEnd, H::XMLStart, H::XMLEnd, H::SGMLSpecial}},
    {"Text", {H::Default, H::Script, H::CDATA, H::SGMLDefault, H::SGMLBlockDefault},
     {H::Default, H::Script, H::CDATA, H::SGMLDefault, H::SGMLBlockDefault}},
    {"Value",
     {H::HTMLNumber, H::HTMLDoubleQuotedString, H::HTMLSingleQuotedString, H::HTMLValue,
      H::SGMLParameter, H::SGMLDoubleQuotedString, H::SGMLSingleQuotedString},
     {H::HTMLNumber, H::HTMLDoubleQuotedString, H::HTMLSingleQuotedString, H::HTMLValue,
      H::SGMLParameter, H::SGMLDoubleQuotedString, H::SGMLSingleQuotedString}},
};

// Pure PHP and the PHP blocks of a page use the same style numbers. The PHP lexer gives plain
// words and whitespace one style, which is the identifiers' ("Space" and "Invalid symbol" have
// none).
const QList<AttributeDef> kPhp = {
    {"Comment", {H::PHPComment, H::PHPCommentLine}, {H::PHPComment, H::PHPCommentLine}},
    {"Identifier", {H::PHPDefault}, {H::PHPDefault}},
    {"Invalid symbol", {}, {}},
    {"Reserved word", {H::PHPKeyword}, {H::PHPKeyword}},
    {"Number", {H::PHPNumber}, {H::PHPNumber}},
    {"Space", {}, {}},
    {"String", {H::PHPDoubleQuotedString, H::PHPSingleQuotedString},
     {H::PHPDoubleQuotedString, H::PHPSingleQuotedString}},
    {"Symbol", {H::PHPOperator}, {H::PHPOperator}},
    {"Variable", {H::PHPVariable, H::PHPDoubleQuotedVariable},
     {H::PHPVariable, H::PHPDoubleQuotedVariable}},
};

// The SQL lexer knows no data types, packages, exceptions, functions, PL/SQL words, table
// names or variables apart from other words; those attributes colour nothing.
const QList<AttributeDef> kSql = {
    {"Comment",
     {Sql::Comment, Sql::CommentLine, Sql::CommentDoc, Sql::PlusComment, Sql::CommentLineHash,
      Sql::CommentDocKeyword, Sql::CommentDocKeywordError},
     {}},
    {"Data type", {}, {}},
    {"Default packages", {}, {}},
    {"Exception", {}, {}},
    {"Function", {}, {}},
    {"Identifier", {Sql::Identifier, Sql::QuotedIdentifier}, {}},
    {"Reserved word", {Sql::Keyword}, {}},
    {"Number", {Sql::Number}, {}},
    {"PL/SQL reserved word", {}, {}},
    {"Space", {Sql::Default}, {}},
    {"SQL*Plus command", {Sql::PlusKeyword, Sql::PlusPrompt}, {}},
    {"String", {Sql::DoubleQuotedString, Sql::SingleQuotedString}, {}},
    {"Symbol", {Sql::Operator, Sql::QuotedOperator}, {}},
    {"Table Name", {}, {}},
    {"Variable", {}, {}},
};

// Script blocks of a page are lexed by the hypertext lexer, which has neither built-in object
// names nor events; the ASP variants share the looks of client-side script.
const QList<AttributeDef> kJavaScript = {
    {"Comment",
     {Cpp::Comment, Cpp::CommentLine, Cpp::CommentDoc, Cpp::CommentLineDoc,
      Cpp::CommentDocKeyword, Cpp::CommentDocKeywordError},
     {H::JavaScriptComment, H::JavaScriptCommentLine, H::JavaScriptCommentDoc,
      H::ASPJavaScriptComment, H::ASPJavaScriptCommentLine, H::ASPJavaScriptCommentDoc}},
    {"Event", {Cpp::GlobalClass}, {}},
    {"Identifier", {Cpp::Identifier}, {H::JavaScriptWord, H::ASPJavaScriptWord}},
    {"Non-reserved keyword", {Cpp::KeywordSet2}, {}},
    {"Number", {Cpp::Number}, {H::JavaScriptNumber, H::ASPJavaScriptNumber}},
    {"Reserved word", {Cpp::Keyword}, {H::JavaScriptKeyword, H::ASPJavaScriptKeyword}},
    {"Space", {Cpp::Default}, {H::JavaScriptDefault, H::ASPJavaScriptDefault}},
    {"String",
     {Cpp::DoubleQuotedString, Cpp::SingleQuotedString, Cpp::UnclosedString,
      Cpp::VerbatimString, Cpp::Regex, Cpp::RawString, Cpp::TripleQuotedVerbatimString,
      Cpp::HashQuotedString, Cpp::EscapeSequence},
     {H::JavaScriptDoubleQuotedString, H::JavaScriptSingleQuotedString,
      H::JavaScriptUnclosedString, H::JavaScriptRegex, H::ASPJavaScriptDoubleQuotedString,
      H::ASPJavaScriptSingleQuotedString, H::ASPJavaScriptUnclosedString,
      H::ASPJavaScriptRegex}},
    {"Symbol", {Cpp::Operator}, {H::JavaScriptSymbol, H::ASPJavaScriptSymbol}},
};

// Selectors are the identifiers and property names the reserved words. The CSS lexer does not
// tell numbers from other property values, so "Number" covers all values. The style elements of a
// page show their CSS in these looks too.
const QList<AttributeDef> kCss = {
    {"Comment", {Css::Comment}, {PageCss::Comment}},
    {"Identifier",
     {Css::Tag, Css::ClassSelector, Css::PseudoClass, Css::UnknownPseudoClass, Css::IDSelector,
      Css::Attribute, Css::PseudoElement, Css::ExtendedPseudoClass, Css::ExtendedPseudoElement,
      Css::Variable},
     {PageCss::Selector}},
    {"Reserved word",
     {Css::CSS1Property, Css::UnknownProperty, Css::Important, Css::AtRule, Css::CSS2Property,
      Css::CSS3Property, Css::ExtendedCSSProperty, Css::MediaRule},
     {PageCss::Property, PageCss::AtRule, PageCss::Important}},
    {"Number", {Css::Value}, {PageCss::Value}},
    {"Space", {Css::Default}, {PageCss::Default}},
    {"String", {Css::DoubleQuotedString, Css::SingleQuotedString}, {PageCss::String}},
    {"Symbol", {Css::Operator}, {PageCss::Operator}},
};

// The XML lexer uses the hypertext style numbers; whitespace is text or tag interior.
const QList<AttributeDef> kXml = {
    {"Element Name", {H::Tag, H::UnknownTag}, {}},
    {"Attribute Name", {H::Attribute, H::UnknownAttribute}, {}},
    {"Attribute Value",
     {H::HTMLNumber, H::HTMLDoubleQuotedString, H::HTMLSingleQuotedString, H::HTMLValue}, {}},
    {"Text", {H::Default}, {}},
    {"CDATA Section", {H::CDATA}, {}},
    {"Entity Reference", {H::Entity}, {}},
    {"Processing Instruction", {H::XMLStart, H::XMLEnd}, {}},
    {"Comment", {H::HTMLComment, H::SGMLComment, H::SGMLParameterComment}, {}},
    {"DOCTYPE Section",
     {H::SGMLDefault, H::SGMLCommand, H::SGMLParameter, H::SGMLDoubleQuotedString,
      H::SGMLSingleQuotedString, H::SGMLError, H::SGMLSpecial, H::SGMLEntity,
      H::SGMLBlockDefault},
     {}},
    {"Space", {}, {}},
    {"Symbol", {H::OtherInTag, H::XMLTagEnd}, {}},
};

using namespace Colors;
constexpr int kBold = HighlighterAttribute::Bold;
constexpr int kItalic = HighlighterAttribute::Italic;
constexpr std::nullopt_t kKeep = std::nullopt;

const QList<Look> kDefaultLooks = {
    {Highlighters::MultiLanguage, "Marker", clHotLight, clNone, kKeep},

    {Highlighters::Html, "Escape ampersand", clActiveCaption, kKeep, kKeep},
    {Highlighters::Html, "Comment", clSilver, kKeep, kItalic},
    {Highlighters::Html, "Identifier", clBlue, kKeep, kKeep},
    {Highlighters::Html, "Reserved word", clActiveCaption, kKeep, kKeep},
    {Highlighters::Html, "Space", clNavy, kKeep, kBold},
    {Highlighters::Html, "Symbol", clGreen, kKeep, kKeep},
    {Highlighters::Html, "Text", clMenuText, kKeep, kKeep},
    {Highlighters::Html, "Value", clOlive, kKeep, kKeep},

    {Highlighters::Php, "Comment", clOlive, kKeep, kKeep},
    {Highlighters::Php, "Identifier", clRed, kKeep, kKeep},
    {Highlighters::Php, "Invalid symbol", clWindowText, kKeep, kKeep},
    {Highlighters::Php, "Reserved word", clGreen, kKeep, kKeep},
    {Highlighters::Php, "Number", clFuchsia, kKeep, kKeep},
    {Highlighters::Php, "Space", clMaroon, kKeep, kKeep},
    {Highlighters::Php, "String", clScrollBar, kKeep, kKeep},
    {Highlighters::Php, "Symbol", clGray, kKeep, kKeep},
    {Highlighters::Php, "Variable", clBlue, kKeep, kBold},

    {Highlighters::JavaScript, "Comment", clBtnShadow, kKeep, kKeep},
    {Highlighters::JavaScript, "Identifier", clNavy, kKeep, kKeep},
    {Highlighters::JavaScript, "Reserved word", clRed, kKeep, kKeep},
    {Highlighters::JavaScript, "Non-reserved keyword", clBlue, kKeep, kBold},
    {Highlighters::JavaScript, "Event", clHotLight, kKeep, kKeep},
    {Highlighters::JavaScript, "Number", clOlive, kKeep, kKeep},
    {Highlighters::JavaScript, "Space", clPurple, kKeep, kKeep},
    {Highlighters::JavaScript, "String", clOlive, kKeep, kKeep},
    {Highlighters::JavaScript, "Symbol", clMaroon, kKeep, kKeep},

    {Highlighters::Css, "Comment", clTeal, kKeep, kKeep},
    {Highlighters::Css, "Identifier", clRed, kKeep, kBold},
    {Highlighters::Css, "Reserved word", clGreen, kKeep, kKeep},
    {Highlighters::Css, "Number", clHighlight, kKeep, kKeep},
    {Highlighters::Css, "Space", clFuchsia, kKeep, kKeep},
    {Highlighters::Css, "String", clPurple, kKeep, kKeep},
    {Highlighters::Css, "Symbol", clGreen, kKeep, kKeep},

    {Highlighters::Sql, "Comment", clGrayText, kKeep, kKeep},
    {Highlighters::Sql, "Data type", clInactiveCaption, kKeep, kKeep},
    {Highlighters::Sql, "Default packages", clGreen, kKeep, kKeep},
    {Highlighters::Sql, "Exception", clNavy, kKeep, kKeep},
    {Highlighters::Sql, "Function", clMaroon, kKeep, kKeep},
    {Highlighters::Sql, "Identifier", clActiveCaption, kKeep, kKeep},
    {Highlighters::Sql, "Reserved word", clRed, kKeep, kKeep},
    {Highlighters::Sql, "Number", cl3DDkShadow, kKeep, kKeep},
    {Highlighters::Sql, "PL/SQL reserved word", clNavy, kKeep, kKeep},
    {Highlighters::Sql, "Space", clInfoText, kKeep, kKeep},
    {Highlighters::Sql, "SQL*Plus command", clPurple, kKeep, kKeep},
    {Highlighters::Sql, "String", clOlive, kKeep, kKeep},
    {Highlighters::Sql, "Symbol", clPurple, kKeep, kKeep},
    {Highlighters::Sql, "Table Name", clBlue, kKeep, kKeep},
    {Highlighters::Sql, "Variable", clYellow, kKeep, kKeep},

    {Highlighters::Xml, "Element Name", clFuchsia, kKeep, kKeep},
    {Highlighters::Xml, "Attribute Name", clGreen, kKeep, kKeep},
    {Highlighters::Xml, "Comment", kKeep, clNone, kKeep},
};

} // namespace

const QList<AttributeDef> &attributeDefs(int highlighter)
{
    static const QList<AttributeDef> kNone;
    switch (highlighter) {
    case Highlighters::MultiLanguage: return kMultiLanguage;
    case Highlighters::Html: return kHtml;
    case Highlighters::Php: return kPhp;
    case Highlighters::Sql: return kSql;
    case Highlighters::JavaScript: return kJavaScript;
    case Highlighters::Css: return kCss;
    case Highlighters::Xml: return kXml;
    default: return kNone;
    }
}

const QList<Look> &defaultLooks()
{
    return kDefaultLooks;
}

} // namespace HighlighterAttributes
