#include "app/Application.h"

#include "base/AppError.h"
#include "app/TForm1.h"
#include "app/WindowIdentity.h"

#include <QMessageBox>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Veltrano"));
    // No display name: on X11 Qt appends it to every window's title, and each window's title is
    // its own caption ("notes.php - Dorvane Veltrano", "output").
    setOrganizationName(QStringLiteral("Dorvane"));
    setApplicationVersion(QStringLiteral(VELTRANO_VERSION));
    WindowIdentity::apply(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort &) {
    } catch (const AppError &e) {
        report(e.message());
    } catch (const std::exception &e) {
        report(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void Application::report(const QString &message)
{
    if (m_form)
        m_form->showError(message);
    else
        QMessageBox::critical(nullptr, QStringLiteral("Veltrano"), message);
}
