// Built into every test program: a box or dialog that no test answers is closed and the test fails
// with its text at once, instead of waiting for ctest's time limit. A test answers its own boxes
// from the event loop the moment they open; one still waited on after a moment is nobody's.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kPatience = 2000; // milliseconds
constexpr char kShownProperty[] = "unansweredBoxesShown";

QString describe(const QDialog *dialog)
{
    if (const auto *box = qobject_cast<const QMessageBox *>(dialog)) {
        QStringList texts{box->text(), box->informativeText()};
        texts.removeAll(QString());
        return texts.join(QLatin1Char(' '));
    }
    const QString name = dialog->objectName().isEmpty()
                             ? QString::fromLatin1(dialog->metaObject()->className())
                             : dialog->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, dialog->windowTitle());
}

class UnansweredBoxes : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow()
                && (dialog->isModal() || dialog->testAttribute(Qt::WA_ShowModal)))
                watch(dialog);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void watch(QDialog *dialog)
    {
        // Each showing is judged on its own: a dialog shown again is answered again.
        const int shown = dialog->property(kShownProperty).toInt() + 1;
        dialog->setProperty(kShownProperty, shown);
        check(dialog, shown, QThread::currentThread()->loopLevel());
    }

    static void check(QDialog *dialog, int shown, int level)
    {
        QTimer::singleShot(kPatience, dialog, [dialog, shown, level] {
            // Closed, or shown without an event loop of its own waiting on it (no exec).
            if (dialog->property(kShownProperty).toInt() != shown || !dialog->isVisible()
                || QThread::currentThread()->loopLevel() <= level)
                return;
            // Under a box opened over it: that one is judged first.
            if (QApplication::activeModalWidget() != dialog) {
                check(dialog, shown, level);
                return;
            }
            const QString text = QStringLiteral("A box no test answered: %1").arg(describe(dialog));
            dialog->reject();
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
            if (!QTest::currentTestFunction())
                qFatal("%s", qPrintable(text));
            QTest::qFail(qPrintable(text), __FILE__, __LINE__);
        });
    }
};

void watchForUnansweredBoxes()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->installEventFilter(new UnansweredBoxes(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForUnansweredBoxes)
