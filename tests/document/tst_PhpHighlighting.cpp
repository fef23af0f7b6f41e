/*
 * Feeds PHP keyword lists into Highlighters and checks where they arrive: in the merged list, in
 * the lexers' keyword sets and in the styles an editor gives to real text. The editor tests share
 * one order, which has to be kept: put a lexer on a QsciScintilla, set the text, force colouring
 * with SCI_COLOURISE, and only then read single positions with styleAt. Loading errors are
 * expected as AppError and must leave the former list in place. The last table checks how "#" is
 * lexed before and without a bracket.
 */
#include "HighlightersFixture.h"

// PHP's keyword lists, read from their files into every lexer that shows PHP, and PHP 8 attributes
// lexed as code.
class tst_PhpHighlighting : public QObject
{
    Q_OBJECT

private slots:
    void phpKeywordsReachLexers();
    void phpKeywordsReachAttachedEditor();
    void unreadableKeywordListNamesTheFile();
    void generatedKeywordListHoldsThePhpKeywords();
    void phpReservedWordsAreKeywords_data();
    void phpReservedWordsAreKeywords();
    void keywordListsLoadTogether();
    void phpAttributesAreCode_data();
    void phpAttributesAreCode();
};

void tst_PhpHighlighting::phpKeywordsReachLexers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("PHP.lng");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The sample mixes the awkward cases: a CRLF ending, spaces around a word, an empty line and a
    // last word with no line break. Exactly three trimmed words must come out, in file order.
    file.write("zzvelword\r\n  qqother  \n\nlast");
    file.close();

    Highlighters highlighters;
    highlighters.loadPhpKeywords(path);
    QCOMPARE(highlighters.phpKeywords(), QStringList({"zzvelword", "qqother", "last"}));
    for (int h : {Highlighters::MultiLanguage, Highlighters::Html, Highlighters::Php}) {
        // Keyword set 5 is one string with spaces between the words. Splitting it makes contains()
        // compare whole words, so "last" would not be found inside a longer one.
        const QList<QByteArray> words =
            QByteArray(highlighters.lexer(h)->keywords(5)).split(' ');
        QVERIFY(words.contains("zzvelword"));
        QVERIFY(words.contains("last"));
    }

    highlighters.loadPhpKeywords(QStringLiteral(VELTRANO_SOURCE_DIR "/install/PHP.lng"));
    QVERIFY(highlighters.phpKeywords().contains("echo"));
}

// Scintilla reads keyword lists when a lexer is put on it; a list loaded later must still count.
void tst_PhpHighlighting::phpKeywordsReachAttachedEditor()
{
    Highlighters highlighters;
    QsciScintilla editor;
    // The lexer goes on the editor before the list is set; swapping these two steps would leave
    // the late update untested.
    editor.setLexer(highlighters.lexer(Highlighters::Php));
    highlighters.setPhpKeywords({"zzvelword"});
    editor.setText("zzvelword echo");
    // From 0 to -1 covers the whole text. Scintilla otherwise styles text only when it needs it,
    // for instance to paint, and this editor is never shown.
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    QCOMPARE(styleAt(editor, 0), int(QsciLexerHTML::PHPKeyword));
    // "zzvelword" takes positions 0 to 8 and the space 9, so 10 is the "e" of "echo". That word is
    // not in the new list and must lose its keyword style, which shows that the list was replaced
    // and not extended.
    QCOMPARE(styleAt(editor, 10), int(QsciLexerHTML::PHPDefault));
}

void tst_PhpHighlighting::unreadableKeywordListNamesTheFile()
{
    QTemporaryDir dir;
    Highlighters highlighters;
    highlighters.setPhpKeywords({"kept"});
    const QString missing = dir.filePath("Missing.lng");
    try {
        highlighters.loadPhpKeywords(missing);
        // Reached only if loading a missing file did not throw; without it the test would pass
        // silently in that case.
        QFAIL("no error for a missing keyword list");
    } catch (const AppError &error) {
        QVERIFY2(error.message().contains(missing), qPrintable(error.message()));
    }
    // A failed load must not empty or alter the list that was set before.
    QCOMPARE(highlighters.phpKeywords(), QStringList({"kept"}));
}

// The list is generated from the PHP 8.2 tokenizer (tools/gen_php_keywords): every keyword of
// the language, and no name that is merely reserved.
void tst_PhpHighlighting::generatedKeywordListHoldsThePhpKeywords()
{
    QFile file(QStringLiteral(VELTRANO_SOURCE_DIR "/install/PHPkeywords.lng"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // The file is opened in text mode, where Qt turns CRLF into a plain line feed, so splitting at
    // '\n' leaves no stray carriage return on a word.
    const QStringList words = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const QStringList reserved = {
        "__halt_compiler", "abstract", "and", "array", "as", "break", "callable", "case", "catch",
        "class", "clone", "const", "continue", "declare", "default", "die", "do", "echo", "else",
        "elseif", "empty", "enddeclare", "endfor", "endforeach", "endif", "endswitch", "endwhile",
        "enum", "eval", "exit", "extends", "final", "finally", "fn", "for", "foreach", "function",
        "global", "goto", "if", "implements", "include", "include_once", "instanceof",
        "insteadof", "interface", "isset", "list", "match", "namespace", "new", "or", "print",
        "private", "protected", "public", "readonly", "require", "require_once", "return",
        "static", "switch", "throw", "trait", "try", "unset", "use", "var", "while", "xor",
        "yield", "__class__", "__dir__", "__file__", "__function__", "__line__", "__method__",
        "__namespace__", "__trait__"};
    for (const QString &word : reserved)
        QVERIFY2(words.contains(word), qPrintable(word));
    for (const char *name : {"self", "parent", "true", "null", "int", "string", "mixed", "from"})
        QVERIFY2(!words.contains(name), name);
    // Each entry must already be lower-case and free of surrounding blanks, as this test compares
    // the file's raw lines without the trimming a load does.
    for (const QString &word : words)
        QCOMPARE(word, word.trimmed().toLower());
}

void tst_PhpHighlighting::phpReservedWordsAreKeywords_data()
{
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<QByteArray>("text");

    const QByteArray code = "public function f() { try {} catch (E $e) {} }\n"
                            "enum Suit { case Hearts; }\nreadonly class P { use T; }\n";
    // A page starts as HTML and needs "<?php" before the code counts as PHP, whereas the Php lexer
    // is in PHP from the first character and gets the bare code.
    QTest::addRow("page") << int(Highlighters::MultiLanguage) << "<p>\n<?php\n" + code + "?>\n";
    QTest::addRow("PHP file") << int(Highlighters::Php) << code;
}

void tst_PhpHighlighting::phpReservedWordsAreKeywords()
{
    QFETCH(int, highlighter);
    QFETCH(QByteArray, text);

    Highlighters highlighters;
    highlighters.loadPhpKeywords({QStringLiteral(VELTRANO_SOURCE_DIR "/install/PHP.lng"),
                                  QStringLiteral(VELTRANO_SOURCE_DIR "/install/PHPkeywords.lng")});
    QsciScintilla editor;
    editor.setLexer(highlighters.lexer(highlighter));
    editor.setText(QString::fromLatin1(text));
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    for (const char *word : {"public", "function", "try", "catch", "enum", "case", "readonly",
                             "class", "use"})
        QVERIFY2(styleAt(editor, int(text.indexOf(QByteArray(word) + ' '))) == QsciLexerHTML::PHPKeyword, word);
    // Names that a program defines, here a function and an enum, must stay plain even right after
    // a keyword.
    QCOMPARE(styleAt(editor, int(text.indexOf("f()"))), int(QsciLexerHTML::PHPDefault));
    QCOMPARE(styleAt(editor, int(text.indexOf("Suit"))), int(QsciLexerHTML::PHPDefault));
    // The functions of PHP.lng still count.
    QVERIFY(highlighters.phpKeywords().contains("str_replace"));
}

void tst_PhpHighlighting::keywordListsLoadTogether()
{
    QTemporaryDir dir;
    const QString functions = TestSupport::writeFile(dir, "PHP.lng", "echo\nstrlen\n");
    const QString keywords = TestSupport::writeFile(dir, "PHPkeywords.lng", "echo\npublic\n");
    Highlighters highlighters;
    highlighters.loadPhpKeywords({functions, keywords});
    // The lists are joined in the order of the files, and "echo", which is in both, is kept once
    // at its first place.
    QCOMPARE(highlighters.phpKeywords(), QStringList({"echo", "strlen", "public"}));

    const QString missing = dir.filePath("Missing.lng");
    try {
        // The readable file comes first on purpose. Had it been applied before the second one
        // failed, "public" would be gone from the list checked at the end.
        highlighters.loadPhpKeywords({functions, missing});
        QFAIL("no error for a missing keyword list");
    } catch (const AppError &error) {
        QVERIFY2(error.message().contains(missing), qPrintable(error.message()));
    }
    QCOMPARE(highlighters.phpKeywords(), QStringList({"echo", "strlen", "public"}));
}

void tst_PhpHighlighting::phpAttributesAreCode_data()
{
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<QByteArray>("text");
    // The style is checked at the first place where this text occurs in the sample, so it must not
    // appear earlier by chance.
    QTest::addColumn<QByteArray>("at");
    QTest::addColumn<int>("style");
    const int page = Highlighters::MultiLanguage, php = Highlighters::Php;
    QTest::addRow("attribute") << page << QByteArray("<?php\n#[AllowDynamicProperties]\nclass A {}") << QByteArray("Allow")
                               << int(QsciLexerHTML::PHPDefault);
    QTest::addRow("code after the attribute") << page << QByteArray("<?php\n#[AllowDynamicProperties]\nclass A {}")
                                              << QByteArray("class") << int(QsciLexerHTML::PHPKeyword);
    // The "]" inside the quotes must not end the attribute. "$x" stands on the same line, so it
    // would also come out as a comment if "#" had started one.
    QTest::addRow("string with ] in the attribute") << php << QByteArray("#[Route(\"/a]\", name: 'b')] function f($x) {}")
                                                    << QByteArray("$x") << int(QsciLexerHTML::PHPVariable);
    QTest::addRow("its mark") << php << QByteArray("$a = 1;\n#[Pure] function f() {}") << QByteArray("#[")
                              << int(QsciLexerHTML::PHPOperator);
    QTest::addRow("hash comment") << page << QByteArray("<?php # a comment\n$a = 1;") << QByteArray("comment")
                                  << int(QsciLexerHTML::PHPCommentLine);
    // The bracket opens an attribute only directly after "#". Here a line break lies between them,
    // so the comment ends with its line and "[$a]" is ordinary code.
    QTest::addRow("hash comment before [ on a later line") << php << QByteArray("#\n[$a] = $b;") << QByteArray("$a")
                                                          << int(QsciLexerHTML::PHPVariable);
}

// "#[" opens a PHP 8 attribute, which is code; "#" alone starts a one-line comment.
void tst_PhpHighlighting::phpAttributesAreCode()
{
    QFETCH(int, highlighter);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, at);
    QFETCH(int, style);
    // No keyword list is loaded, so the row that expects "class" as a keyword relies on what the
    // lexer knows from the start.
    Highlighters highlighters;
    QsciScintilla editor;
    editor.setLexer(highlighters.lexer(highlighter));
    editor.setText(QString::fromLatin1(text));
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    QCOMPARE(styleAt(editor, int(text.indexOf(at))), style);
}

// QTEST_MAIN sets up the application object before the slots run, which the editor widgets of
// these tests cannot do without.
QTEST_MAIN(tst_PhpHighlighting)
#include "tst_PhpHighlighting.moc"
