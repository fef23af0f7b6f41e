#pragma once

#include <QDialog>

class TForm1;

// "Veltrano Help": the program's help text (F1).
class Thelpform : public QDialog
{
    Q_OBJECT

public:
    explicit Thelpform(TForm1 *form);
    static QString helpText();
};

// "About Veltrano".
class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(TForm1 *form);
    static QString aboutText();
};
