/*
 * Checks the helpers that open the program's site or an address through a fake shell, which
 * records each URL it is asked to open, and the helper that replaces a null value with a default.
 */
#include <gtest/gtest.h>

#include "nucleo/configuracao/UtilSistema.h"
#include "suporte/QtGtest.h"
#include "suporte/ShellFalso.h"

// Its own scope: the test programs are built several files to a unit.
namespace util_sistema_testes {

namespace {

TEST(OpensWebSite, OpensTheHomePageOnlyWhenAskedAndABrowserExists) {
  {
    ShellFalso shell(false);
    // With the fake shell built with false, asking fails and nothing is recorded.
    EXPECT_FALSE(AbreSiteInternet(true));
    EXPECT_TRUE(shell.abertos().isEmpty());
  }
  ShellFalso shell(true);
  // When not asked, the call reports success without opening anything.
  EXPECT_TRUE(AbreSiteInternet(false));
  EXPECT_TRUE(shell.abertos().isEmpty());
  EXPECT_TRUE(AbreSiteInternet(true));
  ASSERT_EQ(shell.abertos().size(), 1);
  EXPECT_EQ(shell.abertos()[0], QUrl(kSiteInternet));
}

TEST(OpensAddress, WebPagesAndDocuments) {
  ShellFalso shell;
  EXPECT_TRUE(AbreEndereco("https://www.exemplo.com.br/pagina"));
  EXPECT_TRUE(AbreEndereco("/opt/tolv/Tolv2014.pdf"));
  // A blank address is refused and not recorded, which is why only two URLs are expected.
  EXPECT_FALSE(AbreEndereco("  "));
  ASSERT_EQ(shell.abertos().size(), 2);
  EXPECT_EQ(shell.abertos()[0].toString(), "https://www.exemplo.com.br/pagina");
  // A local path reaches the shell as a file URL.
  EXPECT_EQ(shell.abertos()[1], QUrl::fromLocalFile("/opt/tolv/Tolv2014.pdf"));
}

TEST(ValueOrDefault, NullTakesTheDefault) {
  EXPECT_EQ(ValorOuPadrao(QVariant(), 5).toInt(), 5);
  // Only a null QVariant takes the default; a zero or an empty string is kept.
  EXPECT_EQ(ValorOuPadrao(QVariant(0), 5).toInt(), 0);
  EXPECT_EQ(ValorOuPadrao(QVariant(QString("")), "x").toString(), "");
}

}  // namespace

}  // namespace util_sistema_testes
