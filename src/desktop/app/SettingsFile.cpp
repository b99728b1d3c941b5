/*
 * Reads and writes the settings INI and the two JSON files kept beside it, quote-sources.json and
 * import-mappings.json. SettingsFileRefusal gates the INI: a refused file is neither read nor
 * written, and defaults are used. LoadSettingsFile reads the INI through ReadSettings and then
 * lays the quote sources file over it; SaveSettingsFile writes the entries, limits the file to its
 * owner and then saves the quote sources. Problems are gathered into the caller's vector, prefixed
 * with the file's path where the parse found them.
 */
#include "desktop/app/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "core/exchange/CsvMappingsFile.h"
#include "core/model/FileBytes.h"
#include "core/quotes/QuoteSourcesFile.h"
#include "core/settings/SettingsText.h"

namespace {

// Builds QSettings' group syntax, for example ("QuoteHosts", "Yahoo") becomes "QuoteHosts/Yahoo".
QString KeyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

// Read and write for the owner only, nothing for group or others.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void LoadQuoteSources(const QString& settingsPath, Settings& settings,
                      std::vector<std::string>* problems) {
    // The default chain is set first, so a missing or unreadable file leaves the ready-made chain
    // in place.
    settings.quoteChain = DefaultQuoteChain();
    const QString path = QuoteSourcesFilePath(settingsPath);
    if (!QFileInfo::exists(path)) {
        return;
    }
    // A read error is reported as ReadFileBytes gives it, without the path prefix that parse
    // problems get below.
    const FileBytes file = ReadFileBytes(path.toStdString(), kQuoteSourcesFileLimit);
    if (!file.error.empty()) {
        if (problems != nullptr) {
            problems->push_back(file.error);
        }
        return;
    }
    QuoteSourcesSetup setup = ReadQuoteSourcesJson(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    // Parse problems do not stop loading: the sources that could be read replace the settings',
    // and the chain is replaced only when the file gave one.
    settings.quoteSources = std::move(setup.sources);
    if (setup.chainGiven) {
        settings.quoteChain = std::move(setup.chain);
    }
    // Without problems, or without a vector to report them to, no backup is made.
    if (setup.problems.empty() || problems == nullptr) {
        return;
    }
    for (std::string& problem : setup.problems) {
        problems->push_back(path.toStdString() + ": " + problem);
    }
    // The file is written anew at exit with what could be read; the user's text, damaged
    // parts and all, stays beside it to be mended.
    const QString kept = path + QStringLiteral(".bak");
    // QFile::copy does not overwrite an existing file, so the previous backup is removed first.
    QFile::remove(kept);
    if (QFile::copy(path, kept)) {
        problems->push_back(
            QCoreApplication::translate("SettingsFile", "The file as it was is kept as %1.")
                .arg(kept)
                .toStdString());
    }
}

// Written only once there is something of the user's to keep, so that a user who never
// chose follows the program's ready-made chain as it improves.
bool SaveQuoteSources(const QString& settingsPath, const Settings& settings) {
    const QString path = QuoteSourcesFilePath(settingsPath);
    // Once the file exists it is written at every save, even when everything is back at the
    // defaults.
    if (settings.quoteSources.empty() && settings.quoteChain == DefaultQuoteChain() &&
        !QFileInfo::exists(path)) {
        return true;
    }
    // The new file takes the permissions of the one it replaces, so the key never lies in
    // a file others may read.
    if (!QFileInfo::exists(path)) {
        // Opening it WriteOnly creates an empty file, so the permissions can be narrowed before
        // any text is written.
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly)) {
            return false;
        }
    }
    // An existing file is narrowed to owner-only at every save as well.
    QFile::setPermissions(path, kOwnerOnly);
    const std::string text = QuoteSourcesJson(settings.quoteSources, settings.quoteChain);
    // WriteFileSafely returns error text, which is empty on success.
    return WriteFileSafely(
               path.toStdString(),
               std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               Backup::kNone)
        .empty();
}

}  // namespace

// For example "~/.config/velmora/velmora.ini" gives "~/.config/velmora/quote-sources.json".
QString QuoteSourcesFilePath(const QString& settingsPath) {
    return QFileInfo(settingsPath).absolutePath() + QStringLiteral("/quote-sources.json");
}

QString CsvMappingsFilePath(const QString& settingsPath) {
    return QFileInfo(settingsPath).absolutePath() + QStringLiteral("/import-mappings.json");
}

// A missing file gives no mappings and no problem; an unreadable one gives no mappings and one
// problem.
std::vector<CsvMapping> LoadCsvMappings(const QString& settingsPath,
                                        std::vector<std::string>* problems) {
    const QString path = CsvMappingsFilePath(settingsPath);
    if (!QFileInfo::exists(path)) {
        return {};
    }
    const FileBytes file = ReadFileBytes(path.toStdString(), kCsvMappingsFileLimit);
    CsvMappingsRead read;
    if (file.error.empty()) {
        read = ReadCsvMappingsJson(
            std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    } else {
        read.problems.push_back(file.error);
    }
    if (problems != nullptr) {
        for (const std::string& problem : read.problems) {
            problems->push_back(path.toStdString() + ": " + problem);
        }
    }
    return read.mappings;
}

// The folder is made for a first run; unlike quote sources, the file is always written and its
// permissions are left as they are.
bool SaveCsvMappings(const QString& settingsPath, const std::vector<CsvMapping>& mappings) {
    QDir().mkpath(QFileInfo(settingsPath).absolutePath());
    const std::string text = CsvMappingsJson(mappings);
    return WriteFileSafely(
               CsvMappingsFilePath(settingsPath).toStdString(),
               std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               Backup::kNone)
        .empty();
}

QString SettingsFilePath() {
    // The variable's path is used as given, without being made absolute.
    QString overridden = qEnvironmentVariable("VELMORA_CONFIG");
    if (!overridden.isEmpty()) {
        return overridden;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/velmora/velmora.ini");
}

// An empty result means the file may be used.
std::string SettingsFileRefusal(const QString& path) {
    return FileRefusal(path.toStdString(), kSettingsSizeLimit);
}

Settings LoadSettingsFile(const QString& path, std::vector<std::string>* problems) {
    // A refused file gives defaults with the default chain; the quote sources file is not read
    // either, and problems is left untouched.
    if (!SettingsFileRefusal(path).empty()) {
        Settings settings;
        settings.quoteChain = DefaultQuoteChain();
        return settings;
    }
    const QSettings file(path, QSettings::IniFormat);
    Settings settings = ReadSettings(
        [&file](const std::string& section, const std::string& key) -> std::optional<std::string> {
            const QVariant value = file.value(KeyPath(section, key));
            // A value with a comma comes back as a list; it is no valid setting either way.
            if (!value.isValid() || value.typeId() != QMetaType::QString) {
                return std::nullopt;
            }
            return value.toString().toStdString();
        });
    // The quote sources are read after the INI so that they override it.
    LoadQuoteSources(path, settings, problems);
    return settings;
}

bool SaveSettingsFile(const QString& path, const Settings& settings) {
    // Refused: nothing is written, not even the quote sources file.
    if (!SettingsFileRefusal(path).empty()) {
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings file(path, QSettings::IniFormat);
    for (const SettingsEntry& entry : SettingsEntries(settings)) {
        // Each value is stored as a string; keys not among the entries, such as Window/Geometry,
        // stay in the file as they were.
        file.setValue(KeyPath(entry.section, entry.key), QString::fromStdString(entry.value));
    }
    // Synced before the permissions are set, since the file may not exist on disk until then.
    file.sync();
    QFile::setPermissions(path, kOwnerOnly);
    // The quote sources are saved only when the INI was written without error.
    return file.status() == QSettings::NoError && SaveQuoteSources(path, settings);
}

QuoteHosts LoadQuoteHosts(const QString& path) {
    QuoteHosts hosts;
    if (!SettingsFileRefusal(path).empty()) {
        return hosts;
    }
    const QSettings file(path, QSettings::IniFormat);
    const auto take = [&file](const char* key, std::string& host) {
        const QVariant value = file.value(KeyPath("QuoteHosts", key));
        // A key overrides the built-in host only when it is a non-blank string; a value of "  "
        // keeps the default, and surrounding spaces are trimmed.
        if (value.isValid() && value.typeId() == QMetaType::QString &&
            !value.toString().trimmed().isEmpty()) {
            host = value.toString().trimmed().toStdString();
        }
    };
    take("AMEX", hosts.amex);
    take("Yahoo", hosts.yahoo);
    take("NASDAQ", hosts.nasdaq);
    return hosts;
}
