#pragma once

#include <QString>

// The maker's pages that the program links to.
namespace Profiles::MakerLinks {

inline QString homePage()
{
    return QStringLiteral("https://www.norvane.com/");
}

inline QString contactPage()
{
    return QStringLiteral("https://www.norvane.com/contact");
}

} // namespace Profiles::MakerLinks
