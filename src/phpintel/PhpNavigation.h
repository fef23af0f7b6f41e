#pragma once

#include "phpintel/PhpSymbols.h"
#include "phpintel/ReferencesWindow.h"

#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <memory>

class GoToSymbolBox;
class Host;
class PhpContext;
class PhpProjectIndex;
class PhpResolver;
class PhpSymbolReader;
class ProjectCompletion;
class ReferencesWindow;
class SymbolsPanel;

// Moving about PHP code: the "Symbols" panel of the document's declarations and "Go to Symbol"
// over them, go to definition (Ctrl+click, Tools menu) and Back, Find References in the project,
// and the project's names for completion (the ProjectNames service). The document's declarations
// are read by PHP's tokenizer after each pause in typing; the project's come from its index.
class PhpNavigation : public QObject
{
    Q_OBJECT

public:
    explicit PhpNavigation(Host *host);
    ~PhpNavigation() override;

    // A line in the start-up table: the references window.
    void createReferencesWindow();

    void showHideSymbols();
    void goToSymbol();
    void goToDefinition();
    void goBack();
    void findReferences();

    SymbolsPanel *symbolsPanel() const { return m_panel; }
    GoToSymbolBox *goToSymbolBox() const { return m_goToBox; }
    ReferencesWindow *referencesWindow() const { return m_references; }
    PhpProjectIndex *index() const { return m_index; }
    // The document's declarations as last read, and whether they are of its current text.
    const PhpSymbolList &documentSymbols() const { return m_symbols; }
    bool symbolsCurrent() const;
    // Reads the document's declarations now (the pause's work), unless they are current.
    void readSymbols();
    int backDepth() const { return int(m_back.size()); }

    // Whether the document is PHP code by its highlighter.
    bool documentIsPhp() const;
    // Whether the caret stands in PHP code of it.
    bool caretInPhp();
    // The editor's whole text, and a resolver over it with the document's declarations.
    QByteArrayView documentText() const;
    PhpResolver resolver();
    // Opens the project of the document now, if it is not open yet.
    void openProject();

signals:
    // The document's declarations were read (the panel shows them).
    void symbolsRead();
    // A Find References search ended.
    void referencesFound();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Place
    {
        QString file;
        qint64 position = 0;
    };
    Place here() const;
    // Opens file (through the save prompt when it is another) and puts the caret at line (1-based)
    // and column (bytes); the place left is remembered for Back.
    void jumpTo(const QString &file, int line, int column);
    void jumpToSymbol(const PhpSymbol &symbol);
    // One of several declarations, chosen from a menu at the caret.
    void chooseAndJump(PhpSymbolList symbols);
    void placeCaret(qint64 position, bool focus);
    void documentReplaced(const QString &fileName);
    // Restarts the pause after which the declarations are read, when they would be.
    void pauseBeforeReading();
    void say(const QString &message);

    Host *m_host;
    PhpProjectIndex *m_index = nullptr;
    PhpSymbolReader *m_reader = nullptr;
    PhpContext *m_context = nullptr;
    SymbolsPanel *m_panel = nullptr;
    GoToSymbolBox *m_goToBox = nullptr;
    QPointer<ReferencesWindow> m_references;
    QPointer<QObject> m_viewport;
    QPointer<QObject> m_panelFrame;
    ProjectCompletion *m_completion = nullptr;
    QTimer m_pause;
    QTimer m_openProject;
    QString m_projectFor;   // the document whose project opens next
    PhpSymbolList m_symbols;
    quint64 m_symbolsSerial = ~0ull;   // the text's serial they were read from
    quint64 m_readingSerial = ~0ull;
    QString m_symbolsFile;
    QList<Place> m_back;
    int m_searchGeneration = 0;
    std::shared_ptr<std::atomic_int> m_searchNewest = std::make_shared<std::atomic_int>(0);
};
