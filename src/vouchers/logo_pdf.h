#pragma once

#include <QString>

#include <hpdf.h>

// Le logo rangé d'une zone (une image en Base64), joint au document ; nul quand le texte n'est
// pas du Base64 ou pas une image que Qt sait lire. La transparence est gardée.
HPDF_Image joindreLogo(HPDF_Doc document, const QString& base64);
