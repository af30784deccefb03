// Each folder of dados/ holds a declaration (caso.ini for the declaration object, declaracao.sql
// for its database) and the file the writer must produce from it, envelope included, byte for
// byte. TOLV_REGRAVA_DOURADOS=1 writes the files instead of comparing them (read them before
// committing: they say what the bytes must be).

#include <QDir>

#include "GravacaoTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace gravacao_dourada_testes {

namespace {

using gravacao_teste::WithStorage;
using gravacao_teste::DadosEntrega;

class GoldenFile : public WithStorage, public testing::WithParamInterface<const char*> {};

TEST_P(GoldenFile, WritesTheExpectedBytes) {
  const QString caso = QString::fromLatin1(GetParam());
  PreparaCaso(caso);
  PedidoGravacao pedido = Pedido();
  const ResultadoGravacao r = m_arquivo.GravaArquivo(pedido, m_tolv);
  ASSERT_TRUE(r.Gravada()) << r.Codigo() << r.falha.toStdString();
  EXPECT_TRUE(pedido.Arquivo.endsWith(ArquivoDeclaracao::Nome(m_tolv)));

  const QByteArray gravado = conteudo(pedido.Arquivo);
  const QString esperado = DadosEntrega() + u'/' + caso + QStringLiteral("/esperado.DEC");
  if (qEnvironmentVariableIntValue("TOLV_REGRAVA_DOURADOS") == 1) {
    ASSERT_TRUE(escreve(esperado, gravado));
    return;
  }
  const QByteArray bytes = conteudo(esperado);
  ASSERT_FALSE(bytes.isEmpty()) << esperado.toStdString();
  EXPECT_EQ(gravado, bytes) << "gravado:\n" << gravado.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenFile,
                         testing::Values("empresa_original", "pessoa_retificadora_situacao", "pessoa_sem_beneficiarios"));

}  // namespace

}  // namespace gravacao_dourada_testes
