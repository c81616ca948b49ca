#pragma once

// The command line the picture tools share: an output folder and an optional --scale N.

#include <QDir>
#include <QStringList>
#include <QTextStream>

#include <charconv>
#include <optional>

namespace zemarill::tools {

struct PictureArgs {
    QDir folder;
    double scale = 2;
};

// None, with the reason on standard error, when the arguments do not say a folder and a scale
// from 0 to 8 or the folder cannot be made.
inline std::optional<PictureArgs> pictureArgs(const QStringList &args, const char *program)
{
    const auto usage = [program] {
        QTextStream(stderr) << "uso: " << program << " <carpeta> [--scale N]\n";
        return std::nullopt;
    };
    if (args.isEmpty())
        return usage();
    PictureArgs parsed{QDir(args.first())};
    if (const qsizetype at = args.indexOf(QStringLiteral("--scale")); at >= 0) {
        if (at + 1 >= args.size())
            return usage();
        const QByteArray text = args[at + 1].toLatin1();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed.scale);
        if (error != std::errc() || end != text.data() + text.size() || parsed.scale <= 0 || parsed.scale > 8)
            return usage();
    }
    if (!parsed.folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "no se pudo crear la carpeta " << args.first() << '\n';
        return std::nullopt;
    }
    return parsed;
}

} // namespace zemarill::tools
