// A search text always finds itself, whatever it holds, and "%" and "\" in it never act as
// wildcards: checked against SQLite's own LIKE.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "core/formatting.h"
#include "fuzzapp.h"

namespace {

bool matches(const QString &haystack, const QString &pattern)
{
    static QSqlQuery query = [] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        FUZZ_CHECK(db.open());
        QSqlQuery q(db);
        FUZZ_CHECK(q.prepare(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'")));
        return q;
    }();
    query.bindValue(0, haystack);
    query.bindValue(1, pattern);
    FUZZ_CHECK(query.exec());
    FUZZ_CHECK(query.next());
    const bool result = query.value(0).toInt() == 1;
    query.finish();
    return result;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text = fuzzText(data, size);
    // SQLite's LIKE reads text up to its first NUL, which no field can hold.
    text.remove(QChar(0));
    (void)EstensioniUtili::AggiungiBackSlashes(text);

    const QString pattern = Marnu::containsPattern(text);
    FUZZ_CHECK(matches(QStringLiteral("ab") + text + QStringLiteral("cd"), pattern));
    if (text.contains(QLatin1Char('%'))) {
        QString withoutPercent = text;
        withoutPercent.replace(QLatin1Char('%'), QLatin1Char('x'));
        FUZZ_CHECK(!matches(withoutPercent, pattern));
    }
    if (text.contains(QLatin1Char('\\'))) {
        QString withoutBackslash = text;
        withoutBackslash.remove(QLatin1Char('\\'));
        FUZZ_CHECK(!matches(withoutBackslash, pattern));
    }
    return 0;
}
