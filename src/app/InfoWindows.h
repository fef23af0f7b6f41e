#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class Host;

// "Veltrano Help": the program's help text (F1).
class Thelpform : public QDialog
{
    Q_OBJECT

public:
    explicit Thelpform(Host *host);
    static QString helpText();
};

// "About Veltrano".
class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(Host *host);
    static QString aboutText();
};

// "Update": the update site in an embedded browser `updateweb`.
class Tupdateit : public QDialog
{
    Q_OBJECT

public:
    // siteAddress gives the update site.
    Tupdateit(Host *host, std::function<QString()> siteAddress);
    // Shows the window and browses the site's "/update.php?version=27".
    void Update_Execute();
    static QUrl updateUrl(const QString &siteAddress);
    QWidget *updateweb() const { return m_view; }

private:
    std::function<QString()> m_siteAddress;
    QWidget *m_view = nullptr;
    class QVBoxLayout *m_layout;
};
