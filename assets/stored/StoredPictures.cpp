/*
 * Gives the extern names in the header their one definition; without that header's declarations
 * first, these namespace-scope consts would be local to this file.
 */
#include "assets/stored/StoredPictures.h"

namespace pictures {

const QString Chest = QStringLiteral(":/stored/chest.gif");
const QString Go = QStringLiteral(":/stored/go.jpg");
const QString IntroBackground = QStringLiteral(":/stored/intro_background.png");
const QString Parchment = QStringLiteral(":/stored/parchment.jpg");
const QString Pirate = QStringLiteral(":/stored/pirate.gif");
const QString Seal = QStringLiteral(":/stored/seal.png");
const QString Skull = QStringLiteral(":/stored/skull.jpg");

}  // namespace pictures
