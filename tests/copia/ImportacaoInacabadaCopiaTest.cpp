// A declaration whose database as it was an import that died kept aside, met by each use of it: the
// open, a reader's own connection (a report), the backup of the declaration or of the whole base, the
// repair, the list of declarations that reads each one's summaries. The copy goes back first and the use goes on, the user told; a copy that cannot go back
// refuses the use, saying why and what to do, and both files stay as they were, for the next try.

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "CopiaTeste.h"
#include "copia/CopiaSeguranca.h"
#include "copia/NomesCopia.h"
#include "copia/ReparoBanco.h"
#include "nucleo/ReposicaoInstalada.h"
#include "nucleo/colecoes/ConexaoDeclaracaoPropria.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/compressao/Compressor.h"

// Its own scope: the test programs are built several files to a unit.
namespace importacao_inacabada_copia_testes {

namespace {

using namespace copia_teste;

enum class Uso { Abertura, LeitorProprio, CopiaDaDeclaracao, CopiaDaBase, Reparo, Lista };
struct Caso {
  const char* nome;
  Uso uso;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class UsoDeclaracao : public BaseCopia, public testing::WithParamInterface<Caso> {
 protected:
  QString BancoEmpresa() const { return Dados(Banco(kEmpresa)); }
  QString Copia() const { return ImportacaoInacabada::CaminhoCopia(BancoEmpresa()); }

  // The use; why it was refused (empty when it went on).
  QString Usa() {
    switch (GetParam().uso) {
      case Uso::Abertura: {
        TErros erros;
        TTolv tolv;
        tolv.SetErros(&erros);
        tolv.GetContribuinte().SetNi(kEmpresa);
        tolv.SetAnoCalendario(QStringLiteral("2013"));
        TColecaoTolv indice;
        try {
          const bool carregada = indice.CarregaTolv(tolv);
          tolv.LiberaItens();
          return carregada ? QString() : QStringLiteral("não carregada");
        } catch (const bd::ErroBanco& e) {
          tolv.LiberaItens();
          return e.mensagem();
        }
      }
      case Uso::LeitorProprio:
        try {
          ConexaoDeclaracaoPropria propria(Banco(kEmpresa));
          return {};
        } catch (const bd::ErroBanco& e) {
          return e.mensagem();
        }
      case Uso::CopiaDaDeclaracao:
      case Uso::CopiaDaBase: {
        const bool base = GetParam().uso == Uso::CopiaDaBase;
        QDir().mkpath(CopSeg(QString()));
        compressao::Compressor c;
        const CopiaSeguranca::Resultado r =
            CopiaSeguranca::Grava(base ? CopiaSeguranca::ListaBase()
                                       : CopiaSeguranca::ListaDeclaracao(kEmpresa.left(12), QStringLiteral("2013")),
                                  CopSeg(base ? QStringLiteral("base.cmp") : QStringLiteral("empresa.dbk")), c, {});
        return r.codigo == compressao::Concluido ? QString() : r.mensagem + QStringLiteral(" (não copiada)");
      }
      case Uso::Lista: {
        TErros erros;
        TTolv tolv;
        tolv.SetErros(&erros);
        TColecaoTolv indice;
        for (indice.CarregaPrimeiro(tolv); !indice.NoFim(); indice.CarregaProximo(tolv)) {
        }
        tolv.LiberaItens();
        return {};
      }
      case Uso::Reparo: {
        ReparoBanco reparo(Dados(), Banco(kEmpresa));
        const ReparoBanco::Fim fim = reparo.Executa([](const QString&) {}, [] { return false; });
        return fim == ReparoBanco::Fim::Concluido ? QString() : reparo.Mensagem() + QStringLiteral(" (não reparado)");
      }
    }
    return {};
  }
};

class CopyAnImportLeftBehind : public UsoDeclaracao {};
class CopyThatCannotGoBack : public UsoDeclaracao {};

// What the import kept: the declaration as it was before it, whose header the import then replaced
// in both databases. It goes back before the use, which then sees it, the index given back its header
// too, and the user is told.
TEST_P(CopyAnImportLeftBehind, IsPutBackBeforeTheUseAndTold) {
  ASSERT_TRUE(QFile::copy(BancoEmpresa(), Copia()));
  const QString nome = m_pasta.le(Banco(kEmpresa), QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS"));
  const QString beneficiarios = m_pasta.le(Banco(kEmpresa), QStringLiteral("SELECT COUNT(*) FROM BENEFICIARIOS"));
  ASSERT_EQ(LeIndice(QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS WHERE NR_PF_PJ = '%1'").arg(kEmpresa.left(12))), nome);
  // What the import committed of the file's header, in both databases.
  m_pasta.roda(Banco(kEmpresa), QStringLiteral("UPDATE TOLVS SET NM_NM_EMPR = 'EMPRESA IMPORTADA LTDA', IN_RETIFIC = 'R'"));
  m_pasta.roda(QStringLiteral("Tolv.FDB"),
               QStringLiteral("UPDATE TOLVS SET NM_NM_EMPR = 'EMPRESA IMPORTADA LTDA', IN_RETIFIC = 'R' WHERE NR_PF_PJ = '%1'")
                   .arg(kEmpresa.left(12)));
  TColecao::FechaConexoes();
  QString recusa, avisos;
  {
    const ReposicaoInstalada reposicao;
    recusa = Usa();
    avisos = reposicao.Avisos();
  }
  TColecao::FechaConexoes();
  EXPECT_EQ(recusa, QString());
  EXPECT_TRUE(avisos.contains(QStringLiteral("A importação na declaração de 11.444.777/0001-61, ano-calendário 2013, não "
                                             "terminou: o que ela gravou foi desfeito, e a declaração voltou a ser como "
                                             "era antes dela, com as linhas e o cabeçalho que tinha.")))
      << avisos.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Copia()));
  EXPECT_EQ(m_pasta.le(Banco(kEmpresa), QStringLiteral("SELECT COUNT(*) FROM BENEFICIARIOS")), beneficiarios);
  EXPECT_EQ(m_pasta.le(Banco(kEmpresa), QStringLiteral("SELECT NM_NM_EMPR || IN_RETIFIC FROM TOLVS")), nome + u'O');
  EXPECT_EQ(LeIndice(QStringLiteral("SELECT NM_NM_EMPR || IN_RETIFIC FROM TOLVS WHERE NR_PF_PJ = '%1'").arg(kEmpresa.left(12))),
            nome + u'O');
}

// A copy that cannot go back (it was cut short, and the engine cannot open it): the use is refused
// in Portuguese, naming the declaration, why and what to do; nothing is changed.
TEST_P(CopyThatCannotGoBack, RefusesTheUse) {
  const QByteArray cortada(64 * 1024, 'x');
  {
    QFile copia(Copia());
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    ASSERT_EQ(copia.write(cortada), cortada.size());
  }
  const QMap<QString, QString> antes = Retrato(BancoEmpresa());
  TColecao::FechaConexoes();
  QString recusa, avisos;
  {
    const ReposicaoInstalada reposicao;
    recusa = Usa();
    avisos = reposicao.Avisos();
  }
  TColecao::FechaConexoes();
  EXPECT_TRUE(recusa.contains(QStringLiteral("A importação na declaração de 11.444.777/0001-61, ano-calendário 2013, não "
                                             "terminou, e o banco de dados como era antes dela, guardado em %1, não pôde "
                                             "voltar ao seu lugar: ")
                                  .arg(Copia())))
      << recusa.toStdString();
  EXPECT_TRUE(recusa.contains(QStringLiteral("Enquanto ele não voltar, a declaração não pode ser aberta nem alterada: "
                                             "resolva o que o impediu e abra a declaração ou inicie o programa "
                                             "novamente, que ele será recolocado.")))
      << recusa.toStdString();
  EXPECT_TRUE(avisos.isEmpty()) << avisos.toStdString();
  QFile copia(Copia());
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  EXPECT_EQ(copia.readAll(), cortada);
  EXPECT_EQ(Retrato(BancoEmpresa()), antes);
  TColecao::FechaConexoes();
}

// The repair's own run on what came back is its own tests' business (it is freed as the others are):
// only its refusal is tried here.
const Caso kUsos[] = {{"Open", Uso::Abertura},
                      {"OwnReader", Uso::LeitorProprio},
                      {"DeclarationBackup", Uso::CopiaDaDeclaracao},
                      {"WholeBackup", Uso::CopiaDaBase}};
std::vector<Caso> Com(const Caso& outro) {
  std::vector<Caso> usos(std::begin(kUsos), std::end(kUsos));
  usos.push_back(outro);
  return usos;
}
std::string NomeUso(const testing::TestParamInfo<Caso>& i) { return i.param.nome; }

// The list tells no refusal (a row it cannot read shows no summaries): only the copy put back is
// looked at for it.
INSTANTIATE_TEST_SUITE_P(Uses, CopyAnImportLeftBehind, testing::ValuesIn(Com({"Listing", Uso::Lista})), NomeUso);
INSTANTIATE_TEST_SUITE_P(Uses, CopyThatCannotGoBack, testing::ValuesIn(Com({"Repair", Uso::Reparo})), NomeUso);

}  // namespace

}  // namespace importacao_inacabada_copia_testes
