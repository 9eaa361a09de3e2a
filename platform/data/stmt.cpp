#include "stmt.h"

#include <mutex>

namespace vel::data {

void appendQuotedIdent(QString& out, const QString& name)
{
    out += QLatin1Char('"');
    if (name.contains(QLatin1Char('"'))) {
        for (QChar c : name) {
            if (c == QLatin1Char('"')) out += c;
            out += c;
        }
    } else {
        out += name;
    }
    out += QLatin1Char('"');
}

QString quoteIdent(const QString& name)
{
    QString q;
    q.reserve(name.size() + 2);
    appendQuotedIdent(q, name);
    return q;
}

void Stmt::bindAll(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
}

void Stmt::bindNamed(const QString& name, const QVariant& v)
{
    const QString n = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    const int i = s_->paramIndex(n);
    if (i == 0) throw DataError(QStringLiteral("Parametrul %1 nu există în interogare.").arg(name));
    bind(i, v);
}

qint64 execSql(Connection* c, const QString& sql, const QVariantList& values)
{
    Stmt s(c, sql);
    s.bindAll(values);
    s.exec();
    return c->changes();
}

qint64 scalarInt(Connection* c, const QString& sql, const QVariantList& values)
{
    Stmt s(c, sql);
    s.bindAll(values);
    return s.step() ? s.int64(0) : 0;
}

QString columnTypeOf(const FieldDef& f, bool keyedStorage, const ColumnTypes& types)
{
    switch (f.type) {
    case FieldType::AutoInc: return keyedStorage ? types.integer : types.rowId;
    case FieldType::String:
    case FieldType::Memo: return QStringLiteral("TEXT COLLATE RO");
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Boolean: return types.integer;
    case FieldType::Float:
    case FieldType::Currency: return types.real;
    case FieldType::DateTime: return QStringLiteral("TEXT");
    case FieldType::Graphic: return types.blob;
    }
    return QStringLiteral("TEXT");
}

ServerSettings parseServerSettings(const QString& keyValues)
{
    ServerSettings s;
    for (const QString& part : keyValues.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host")) s.host = value;
        else if (key == QLatin1String("port")) s.port = value.toInt();
        else if (key == QLatin1String("dbname")) s.database = value;
        else if (key == QLatin1String("user")) s.user = value;
        else if (key == QLatin1String("passfile")) s.passFile = value;
        else if (key == QLatin1String("sslmode")) s.sslMode = value;
        else if (key == QLatin1String("sslrootcert")) s.rootCert = value;
    }
    return s;
}

namespace {
std::mutex lostMutex;
std::function<void(const QString&, bool)>& lostHandler()
{
    static std::function<void(const QString&, bool)> h;
    return h;
}
}  // namespace

void setConnectionLostHandler(std::function<void(const QString& database, bool commitUnanswered)> handler)
{
    std::lock_guard<std::mutex> lock(lostMutex);
    lostHandler() = std::move(handler);
}

void reportConnectionLost(const QString& database, bool commitUnanswered)
{
    std::function<void(const QString&, bool)> h;
    {
        std::lock_guard<std::mutex> lock(lostMutex);
        h = lostHandler();
    }
    if (h) h(database, commitUnanswered);
}

}  // namespace vel::data
