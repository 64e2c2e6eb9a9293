// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/SystemErrors.h"

#include <cerrno>

namespace comptelot::data {

// Turns an errno value from a failed file operation into a short French phrase that can be put
// inside a message. Several codes share a phrase when they look alike to the user: ENOSPC and a
// used-up quota, EDQUOT, both read as a full disk. errorOr stands in front for callers whose error
// number may be 0.
QString systemErrorText(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès est refusé");
    case EROFS:
        return QStringLiteral("le disque est protégé contre l'écriture");
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return QStringLiteral("le fichier est occupé");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie sur le disque");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le dossier ou le fichier est introuvable");
    case ELOOP:
        return QStringLiteral("le fichier est un lien symbolique");
    case EISDIR:
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    case ENAMETOOLONG:
        return QStringLiteral("le nom du fichier est trop long");
    case EFBIG:
        return QStringLiteral("le fichier est trop grand");
    case EEXIST:
        return QStringLiteral("le fichier existe déjà");
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return QStringLiteral("le système manque de ressources");
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ESTALE:
    case ECONNRESET:
    case ECONNABORTED:
        return QStringLiteral("le partage réseau ne répond pas");
    // The number stays in the text, so an unlisted error can still be identified from what the
    // user reports.
    default:
        return QStringLiteral("erreur du système (code %1)").arg(errorNumber);
    }
}

// Zero must be caught here, since systemErrorText(0) would fall to its default and tell of a "code
// 0".
QString errorOr(int errorNumber, const QString& fallback) {
    return errorNumber != 0 ? systemErrorText(errorNumber) : fallback;
}

} // namespace comptelot::data
