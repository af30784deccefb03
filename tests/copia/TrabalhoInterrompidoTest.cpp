// What a restore or a repair leaves when it is killed at work: its folder of the run's own, with a
// half-made extraction, a half-made copy of the original or a whole one. The next start removes the
// user's folders no live run holds, a whole copy of an original first given its name beside the data
// and told (the live runs and other users' in RestauracaoInterrompidaTest).

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include "CopiaTeste.h"
#include "copia/CopiaSeguranca.h"
#include "copia/NomesCopia.h"
#include "copia/ReparoBanco.h"
#include "copia/RestauracaoCopia.h"
#include "copia/gui/AvisoTrabalhosInterrompidos.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/LimiteTempo.h"

// Its own scope: the test programs are built several files to a unit.
namespace trabalho_interrompido_testes {

namespace {

using namespace copia_teste;

// The death test's child runs the case again in a program folder of its own: it takes its parent's.
const char* const kPastaPai = "TOLV_TESTE_TRABALHO_MORTO";

QString Original(const QString& banco) { return QString(banco).replace(QStringLiteral(".FDB"), QStringLiteral(".ORI")); }

class KilledRun;

struct CasoMorte {
  const char* nome;
  void (*prepara)(KilledRun& caso);
  // In the child, on its parent's program folder: the work, killed at its moment.
  void (*morre)(const QString& programa);
  bool reparo;  // a repair (its folder in DADOS), else a restore (its folder in TEMP)
  bool copiaInteira;  // the kill left a whole copy of the original
};
void PrintTo(const CasoMorte& c, std::ostream* os) { *os << c.nome; }

class KilledRun : public BaseCopia, public testing::WithParamInterface<CasoMorte> {
 public:
  // The company's database as the smallest one a repair shows its work on.
  void Pequeno() {
    ASSERT_TRUE(QFile::remove(Dados(Banco(kEmpresa))));
    ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_BANCO_REPARO), Dados(Banco(kEmpresa))));
    ASSERT_TRUE(QFile::setPermissions(Dados(Banco(kEmpresa)), QFile::ReadOwner | QFile::WriteOwner));
    PastaProgramaTemp::desligaEscritaForcada(Dados(Banco(kEmpresa)));
  }
  void GravaPessoa() { CopiaPessoaInicial(QStringLiteral("pessoa.dbk")); }
  QStringList Sobras() const { return GetParam().reparo ? PastasReparo() : PastasRestauracao(); }
};

TEST_P(KilledRun, LeavesNothingAfterTheNextStartButAWholeCopyOfTheOriginalToldThere) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const LimiteTempo limite(std::chrono::seconds(14));
  const CasoMorte& c = GetParam();
  c.prepara(*this);
  if (HasFatalFailure()) return;
  TColecao::FechaConexoes();
  // Read before the bytes are: an attachment writes the header page.
  const auto retrato = Retrato(Dados(Banco(kEmpresa)));
  TColecao::FechaConexoes();
  auto antes = ArquivosDados(Dados());
  if (qEnvironmentVariableIsEmpty(kPastaPai)) qputenv(kPastaPai, QFile::encodeName(m_pasta.caminho()));
  EXPECT_EXIT(
      {
        Pastas::definePrograma(qEnvironmentVariable(kPastaPai));
        c.morre(qEnvironmentVariable(kPastaPai));
        std::exit(0);
      },
      testing::KilledBySignal(SIGKILL), "");
  qunsetenv(kPastaPai);
  ASSERT_EQ(Sobras().size(), 1) << "a morte não deixou sua pasta";

  AvisaTrabalhosInterrompidos();
  TColecao::FechaConexoes();

  EXPECT_TRUE(Sobras().isEmpty()) << Sobras().join(u' ').toStdString();
  auto depois = ArquivosDados(Dados());
  const QString copia = Original(Banco(kEmpresa));
  if (!c.copiaInteira) {
    EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
    EXPECT_EQ(depois, antes);
    return;
  }
  // The copy as the original was, under its name beside the data, told once; the database as it was
  // (its header page may have been written by the attachment that ended what a stop left in limbo).
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Aviso"));
  EXPECT_EQ(m_caixa.ultima().texto,
            QStringLiteral("Foi encontrada a cópia %1 do banco de dados %2, guardada por uma verificação de consistência "
                           "que foi interrompida, com o banco de dados como ele estava antes da verificação. Se a "
                           "declaração não abrir ou estiver incompleta, feche o programa e substitua o banco de dados por "
                           "essa cópia; se estiver correta, apague a cópia ou guarde-a em outra pasta. Enquanto ela "
                           "estiver lá, este banco de dados não pode ser verificado novamente.")
                .arg(Dados(copia), Dados(Banco(kEmpresa))));
  EXPECT_EQ(depois.take(copia), antes.value(Banco(kEmpresa)));
  depois.remove(Banco(kEmpresa));
  antes.remove(Banco(kEmpresa));
  EXPECT_EQ(depois, antes);
  EXPECT_EQ(Retrato(Dados(Banco(kEmpresa))), retrato);
  // It keeps the next repair of that declaration off until the user decides.
  ReparoBanco reparo(Dados(), Banco(kEmpresa));
  EXPECT_EQ(reparo.Executa([](const QString&) {}, [] { return false; }), ReparoBanco::Fim::Falhou);
  EXPECT_TRUE(reparo.Mensagem().startsWith(QStringLiteral("Foi encontrada a cópia %1, deixada por").arg(Dados(copia))))
      << reparo.Mensagem().toStdString();
}

const CasoMorte kMortes[] = {
    {"RestoreDuringTheExtraction", [](KilledRun& caso) { caso.GravaPessoa(); },
     [](const QString& programa) {
       RestauracaoCopia r(RestauracaoCopia::Tipo::Declaracao);
       r.Extrai(programa + QStringLiteral("/CopSeg/pessoa.dbk"), [](int p) {
         if (p >= 50) std::raise(SIGKILL);
       });
     },
     false, false},
    {"RepairDuringTheCopyOfTheOriginal", [](KilledRun& caso) { caso.Pequeno(); },
     [](const QString& programa) {
       ReparoBanco r(programa + QStringLiteral("/DADOS"), Banco(kEmpresa));
       r.Executa([](const QString&) {}, [] {
         std::raise(SIGKILL);
         return false;
       });
     },
     true, false},
    {"RepairOnceTheCopyOfTheOriginalIsWhole", [](KilledRun& caso) { caso.Pequeno(); },
     [](const QString& programa) {
       ReparoBanco r(programa + QStringLiteral("/DADOS"), Banco(kEmpresa));
       r.Executa(
           [](const QString& linha) {
             if (linha == QStringLiteral("   procurando registros corrompidos ...")) std::raise(SIGKILL);
           },
           [] { return false; });
     },
     true, true},
};

INSTANTIATE_TEST_SUITE_P(Kills, KilledRun, testing::ValuesIn(kMortes), [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace trabalho_interrompido_testes
