#include "code_qr.h"

#include <qrencode.h>

#include <memory>

CodeQr encoderQr(const QByteArray& octets)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeData(static_cast<int>(octets.size()),
                          reinterpret_cast<const unsigned char*>(octets.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!qr)
        return {};
    CodeQr code;
    code.cote = qr->width;
    // Le bit de poids faible de chaque octet de libqrencode dit si le module est noir.
    const auto noir = [&qr](int rangee, int colonne) {
        return (qr->data[rangee * qr->width + colonne] & 1) != 0;
    };
    for (int r = 0; r < qr->width; ++r) {
        int c = 0;
        while (c < qr->width) {
            if (!noir(r, c)) {
                ++c;
                continue;
            }
            const int debut = c;
            while (c < qr->width && noir(r, c))
                ++c;
            code.suites.push_back({r, debut, c - debut});
        }
    }
    return code;
}
