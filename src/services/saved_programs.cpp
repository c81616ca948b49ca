/*
 * Keeps the learner's saved programs as one JSON array, stored as text under a single settings
 * key, and reads the whole array and rewrites it on every call. readStored parses the text and
 * turns each element into a SavedProgram through fromJson, keeping the elements that fail beside
 * the ones that read. writeStored puts both back. save and remove both read, drop programs by
 * name, then write, so an element that cannot be read is carried through every later rewrite.
 * parseIsoDateTime reads back the savedAt stamps that toJson writes through isoText, and also
 * stamps that have a zone or no separators.
 */
#include "services/saved_programs.h"

#include "services/clock.h"
#include "services/settings_store.h"
#include "services/settings_write.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>

namespace zemarill {

namespace {

const QString storeKey = QStringLiteral("zemarill_saved_programs");

// What the stored array holds: the programs that read, and the elements that did not, which
// every rewrite keeps as they were so that one bad entry never costs the others.
struct StoredPrograms {
    std::vector<SavedProgram> programs;
    std::vector<Json> unreadable;
};

StoredPrograms readStored()
{
    StoredPrograms stored;
    const std::optional<QString> text = SettingsStore::shared().getString(storeKey);
    // An absent key or an empty text means no programs, so the first save starts from an empty
    // array.
    if (!text || text->isEmpty())
        return stored;
    // Parsing with exceptions off gives a discarded value for malformed text; that is not an
    // array, so it throws ContentError naming the key, and save and remove stop before they write
    // anything.
    const Json array = Json::parse(text->toStdString(), nullptr, false);
    if (!array.is_array())
        throw ContentError({}, QStringLiteral("debe ser una lista JSON"), storeKey);
    for (std::size_t i = 0; i < array.size(); ++i) {
        try {
            stored.programs.push_back(SavedProgram::fromJson(array[i]));
        } catch (const ContentError &error) {
            // i is the element's position in the stored array, counted before sorting.
            qWarning().noquote() << QStringLiteral("Programa guardado %1 omitido: %2").arg(i).arg(error.message());
            stored.unreadable.push_back(array[i]);
        }
    }
    // Sorts newest first. Programs with equal savedAt keep their stored order because the sort is
    // stable.
    std::stable_sort(stored.programs.begin(), stored.programs.end(),
                     [](const SavedProgram &a, const SavedProgram &b) { return a.savedAt > b.savedAt; });
    return stored;
}

// The stored order: the programs newest first, the unreadable elements, then the one just saved.
void writeStored(const StoredPrograms &stored, const SavedProgram *added = nullptr)
{
    Json array = Json::array();
    for (const SavedProgram &program : stored.programs)
        array.push_back(program.toJson());
    for (const Json &element : stored.unreadable)
        array.push_back(element);
    if (added)
        array.push_back(added->toJson());
    requireWritten(SettingsStore::shared().setString(storeKey, QString::fromStdString(array.dump())));
}

void removeNamed(std::vector<SavedProgram> &programs, const QString &name)
{
    std::erase_if(programs, [&name](const SavedProgram &program) { return program.name == name; });
}

QString isoText(const QDateTime &time)
{
    // Local time to the millisecond with no zone, e.g. 2026-03-11T14:05:09.120. parseIsoDateTime
    // reads it back as local time.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

int number(const QString &digits)
{
    // toInt gives 0 for an empty capture, so a missing time reads as midnight and a missing minute
    // or second reads as 0.
    return digits.toInt();
}

} // namespace

QDateTime parseIsoDateTime(const QString &text)
{
    // Separators may be left out ("20260311T140509"), a space may stand for T, '.' or ',' may come
    // before the fraction, and the zone may be Z, ±hh, ±hhmm or ±hh:mm.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-?(\d{2})-?(\d{2}))"
        R"((?:[T ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?)?)"
        R"(\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date(number(match.captured(1)), number(match.captured(2)), number(match.captured(3)));
    const QString fraction = match.captured(7);
    // Only the first three fraction digits count, and shorter fractions are padded on the right:
    // ",5" gives 500 ms and ".123456" gives 123.
    const int milliseconds = fraction.isEmpty() ? 0 : number(fraction.left(3).leftJustified(3, u'0'));
    const QTime time(number(match.captured(4)), number(match.captured(5)), number(match.captured(6)), milliseconds);
    // Ranges are checked here, not in the pattern: "2026-02-30" or hour 24 matches the pattern but
    // makes an invalid date or time.
    if (!date.isValid() || !time.isValid())
        return {};

    const QString zone = match.captured(8);
    // A stamp without a zone is taken as local time.
    if (zone.isEmpty())
        return QDateTime(date, time);
    int offsetSeconds = 0;
    if (zone != u"Z" && zone != u"z") {
        const QString digits = zone.sliced(1).remove(u':');
        const int hours = number(digits.left(2));
        const int minutes = digits.size() > 2 ? number(digits.sliced(2)) : 0;
        if (minutes > 59)
            return {};
        // For example, "-05:30" gives digits "0530", hours 5 and minutes 30, so the offset is
        // -(5*60+30)*60 = -19800 seconds.
        offsetSeconds = (hours * 60 + minutes) * 60 * (zone.front() == u'-' ? -1 : 1);
    }
    // Converting to local time puts every savedAt in one zone, so the newest-first sort and
    // isoText agree.
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds).toLocalTime();
}

Json SavedProgram::toJson() const
{
    Json object = Json::object();
    object["name"] = name.toStdString();
    object["savedAt"] = isoText(savedAt).toStdString();
    object["blocks"] = blocks;
    return object;
}

SavedProgram SavedProgram::fromJson(const Json &object)
{
    json_fields::requireObject(object);
    SavedProgram program;
    program.name = json_fields::requiredText(object, "name");
    program.savedAt = parseIsoDateTime(json_fields::requiredText(object, "savedAt"));
    // A savedAt that does not parse makes the whole element unreadable, so readStored keeps it
    // aside unchanged.
    if (!program.savedAt.isValid())
        throw ContentError(QStringLiteral("savedAt"), QStringLiteral("debe ser una fecha y hora ISO-8601"));
    // When "blocks" is missing, the default empty array stays.
    if (const Json *blocks = json_fields::find(object, "blocks")) {
        if (!blocks->is_array())
            throw ContentError(QStringLiteral("blocks"), QStringLiteral("debe ser una lista"));
        program.blocks = *blocks;
    }
    return program;
}

QCoro::Task<std::vector<SavedProgram>> SavedProgramKeeper::list()
{
    // Reads the store fresh on each call. Unreadable elements are left out of the result but stay
    // stored.
    co_return readStored().programs;
}

QCoro::Task<> SavedProgramKeeper::save(QString name, Json blocks)
{
    // An entry that list could not read back would be a program lost on saving.
    if (blocks.is_null())
        blocks = Json::array();
    if (!blocks.is_array())
        throw ContentError(QStringLiteral("blocks"), QStringLiteral("debe ser una lista"));
    // Read before anything is written: a store that is not an array throws here and is never
    // overwritten.
    StoredPrograms stored = readStored();
    removeNamed(stored.programs, name);
    const SavedProgram added{std::move(name), currentDateTime(), std::move(blocks)};
    // The new program is written last, after the unreadable elements; list sorts it back to the
    // front.
    writeStored(stored, &added);
    co_return;
}

QCoro::Task<> SavedProgramKeeper::remove(QString name)
{
    StoredPrograms stored = readStored();
    removeNamed(stored.programs, name);
    // Writes even when no program had that name, so the array is always rewritten.
    writeStored(stored);
    co_return;
}

} // namespace zemarill
