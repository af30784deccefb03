/*
 * Tests an in-memory row set with typed columns. Every test starts from its own copy of one sample
 * of three rows and seven columns. The XML test writes that sample to a file, reads it back and
 * compares every value. It also checks that a missing file or a bad packet is refused. The other
 * test sorts, locates, walks and deletes rows.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "plataforma/bd/ConjuntoMemoria.h"
#include "plataforma/bd/ErroBanco.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace conjunto_memoria_testes {

using bd::ConjuntoMemoria;
using bd::Dado;
using Tipo = bd::ConjuntoMemoria::Tipo;

namespace {

// Each acrescenta adds a row that the define calls after it fill, and a column left unset stays
// null. The second row takes LINHA and VALOR as text: "1" and "-0,0001", which read back as 1 and
// -1 ten-thousandths.
ConjuntoMemoria exemplo() {
  ConjuntoMemoria c({{"LINHA", Tipo::Inteiro},
                     {"TEXTO", Tipo::Texto, 10},
                     {"DATA", Tipo::Data},
                     {"QUANDO", Tipo::DataHora},
                     {"VALOR", Tipo::DezMilesimos},
                     {"ERRO", Tipo::Booleano},
                     {"TAXA", Tipo::Real}});
  c.acrescenta();
  c.define("LINHA", 3);
  c.define("TEXTO", QString::fromUtf8("Ação <&\"> e mais"));  // cut at 10 characters
  c.define("DATA", QDate(2013, 12, 31));
  c.define("QUANDO", QDateTime(QDate(2014, 1, 2), QTime(13, 45, 7, 120)));
  c.define("VALOR", bd::DezMilesimos{999999999999900});
  c.define("ERRO", true);
  c.define("TAXA", 0.275);
  c.acrescenta();
  c.define("LINHA", "1");
  c.define("VALOR", "-0,0001");
  c.acrescenta();
  c.define("LINHA", 2);
  c.define("TEXTO", "b");
  return c;
}

TEST(ConjuntoMemoria, XmlStoresAndReadsBackEveryType) {
  const ConjuntoMemoria original = exemplo();
  QTemporaryDir dir;
  const QString arquivo = dir.filePath("Verifica.xml");
  QString erro;
  ASSERT_TRUE(original.salvaXml(arquivo, &erro)) << erro.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Verifica.xml"});  // no temporary left

  ConjuntoMemoria lido;
  ASSERT_TRUE(lido.carregaXml(arquivo, &erro)) << erro.toStdString();
  ASSERT_EQ(lido.colunas().size(), original.colunas().size());
  for (size_t i = 0; i < original.colunas().size(); ++i) {
    EXPECT_EQ(lido.colunas()[i].nome, original.colunas()[i].nome);
    EXPECT_EQ(lido.colunas()[i].tipo, original.colunas()[i].tipo);
  }
  EXPECT_EQ(lido.colunas()[1].tamanho, 10);
  ASSERT_EQ(lido.quantidade(), 3);
  for (int l = 0; l < 3; ++l)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(lido.valor(l, c), original.valor(l, c)) << l << "," << c;
  // The cut keeps the tenth character, a space, and the characters <, & and " survive the trip
  // through XML.
  EXPECT_EQ(lido.valor(0, 1).comoTexto(), QString::fromUtf8("Ação <&\"> "));
  EXPECT_TRUE(lido.valor(1, 2).nulo());
  EXPECT_EQ(lido.valor(1, 4).comoDezMilesimos(), -1);

  EXPECT_FALSE(lido.carregaXml(dir.filePath("nao_ha.xml"), &erro));
  // A row whose value does not read as its i8 field's type makes the whole packet fail.
  EXPECT_FALSE(lido.deXml("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i8\"/>"
                          "</FIELDS></METADATA><ROWDATA><ROW A=\"x\"/></ROWDATA></DATAPACKET>", &erro));
  EXPECT_EQ(lido.quantidade(), 3);  // a bad packet leaves the data as they were
}

TEST(ConjuntoMemoria, SortsLocatesAndNavigates) {
  ConjuntoMemoria c = exemplo();
  // Sorting leaves the first row current, so bof holds at once.
  c.ordena("LINHA");
  EXPECT_TRUE(c.bof());
  QList<qint64> ordem;
  for (; !c.eof(); c.proximo()) ordem.append(c.valor("LINHA").comoInteiro());
  EXPECT_EQ(ordem, (QList<qint64>{1, 2, 3}));
  c.ordena("TEXTO", true);  // descending: the null text last
  EXPECT_EQ(c.valor("LINHA").comoInteiro(), 2);
  c.ultimo();
  EXPECT_EQ(c.valor("LINHA").comoInteiro(), 1);
  c.anterior();
  EXPECT_EQ(c.valor("LINHA").comoInteiro(), 3);

  // The first option allows a partial key and the second ignores case. "AÇÃO" therefore finds
  // "Ação <&\"> ", which is second in descending order after "b", and posicao counts from 1.
  EXPECT_TRUE(c.localiza("texto", {QString::fromUtf8("AÇÃO")}, {true, true}));
  EXPECT_EQ(c.posicao(), 2);
  // LINHA 1 holds -1 in VALOR, not 1: a miss, and the current row stays where it was.
  EXPECT_FALSE(c.localiza("LINHA;VALOR", {1, bd::DezMilesimos{1}}));
  EXPECT_EQ(c.posicao(), 2);
  EXPECT_TRUE(c.localiza("LINHA;VALOR", {1, bd::DezMilesimos{-1}}));
  c.exclui();
  EXPECT_EQ(c.quantidade(), 2);
  EXPECT_THROW(c.valor("NAO_HA"), bd::ErroBanco);
}

}  // namespace

}  // namespace conjunto_memoria_testes
