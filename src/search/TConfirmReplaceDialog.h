#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

// "Confirm replace": the question asked beside each match of a replace run. At most one exists;
// it is made on first use (instance()) and its destruction clears the process-wide reference.
class TConfirmReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    // Modal results of the four buttons; Escape and closing the window give Rejected.
    enum Result { Yes = 10, No, Cancel, YesToAll };

    // The dialog, made with the application as owner when there is none.
    static TConfirmReplaceDialog *instance();
    // The dialog if it exists.
    static TConfirmReplaceDialog *existing() { return s_instance; }

    ~TConfirmReplaceDialog() override;

    // Sets the question for searchText and moves the dialog next to the match: rect is the
    // reference rectangle (screen), x the match's left, y1 and y2 the top and bottom of its line.
    void PlaceNearMatch(const QRect &rect, int x, int y1, int y2, const QString &searchText);
    // Where PlaceNearMatch puts a dialog of the given size.
    static QPoint placement(const QRect &rect, const QSize &dialog, int x, int y1, int y2);
    static QString question(const QString &searchText);

    // Shows the dialog modally; returns a Result, or Rejected.
    int ask();
    // Tests: answers instead of showing the dialog (the dialog is placed and filled already).
    using Responder = std::function<int(TConfirmReplaceDialog *dialog)>;
    static void setResponder(Responder responder) { s_responder = std::move(responder); }

    QLabel *lblConfirmation() const { return m_label; }

private:
    TConfirmReplaceDialog();
    void FormCreate();
    QPushButton *addButton(const QString &name, const QString &caption, int result);

    QLabel *m_image = nullptr;
    QLabel *m_label = nullptr;
    static TConfirmReplaceDialog *s_instance;
    static Responder s_responder;
};
