// The process page over 100,000 judicial processes: browse steps forward from the first process
// and back from the last (each switching the owner of the lines, as the page does) beside the
// reads one step needs run bare on the engine (the program's own statements and parameters: the
// next process, its summary row, its beneficiaries count), in rounds that alternate the two; then
// the choice of a search hit (the annex found by key, its place and its lines), and the process
// search as its dialog runs it (the first window of hits, for every process and for the start of
// a number) beside the search procedure run bare. Prints figures only.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "logica/TLogicaAnexos.h"
#include "logica/TLogicaBeneficiarios.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/colecoes/TColecaoResumo.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/TextoSql.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/InicioProcesso.h"

namespace {

constexpr int kProcessos = 100000;
constexpr int kPassos = 1000;
constexpr int kRodadas = 5;
constexpr int kPesquisas = 50;
constexpr int kJanela = 100;

using bancada::kBanco;
using bancada::Segundos;

// The bare search: the search procedure opened and its first window of rows fetched.
double PesquisasDiretas(const QString& arquivo, int opcaoNumero, const char* numero) {
  ApiDireta api(arquivo);
  ConsultaDireta pesquisa(api, "SELECT * FROM PESQUISAR_PROCESSO(?, ?, ?, ?, ?, ?, ?)");
  MensagemDireta& in = pesquisa.in();
  in.valor(0, int32_t(opcaoNumero));
  in.valor(1, int32_t(-1));
  in.valor(2, int32_t(-1));
  in.texto(3, numero);
  in.valor(4, int32_t(0));
  in.texto(5, "");
  in.texto(6, "");
  QElapsedTimer relogio;
  relogio.start();
  for (int i = 0; i < kPesquisas; ++i) pesquisa.busca(kJanela);
  return Segundos(relogio);
}

// Rounds that alternate two paths, each first in every other round, after a round of warm-up:
// each round's ratio is taken under one load of the machine, and the middle one is told with the
// lowest and the highest. (Shaped to join the benchmarks' shared rounds in Bancada.h.)
struct Rodadas {
  double melhorPrograma = 1e9;
  double melhorDireto = 1e9;
  std::vector<double> razoes;  // program / bare, sorted
  double meio() const { return razoes[razoes.size() / 2]; }
};
Rodadas Alterna(int rodadas, const std::function<double()>& programa, const std::function<double()>& direto) {
  Rodadas r;
  for (int i = -1; i < rodadas; ++i) {
    double p = 0, d = 0;
    if (i % 2 == 0) {
      p = programa();
      d = direto();
    } else {
      d = direto();
      p = programa();
    }
    if (i < 0) continue;
    r.melhorPrograma = std::min(r.melhorPrograma, p);
    r.melhorDireto = std::min(r.melhorDireto, d);
    r.razoes.push_back(p / d);
  }
  std::sort(r.razoes.begin(), r.razoes.end());
  return r;
}

// A statement of the program, as the engine takes it, with its inputs set by name.
class LeituraDireta {
 public:
  LeituraDireta(ApiDireta& api, const QString& sql)
      : m_texto(bd::TextoSql::converte(sql)), m_sql(m_texto.sql().toUtf8()), m_consulta(api, m_sql.constData()) {}
  void inteiro(const char* nome, int32_t valor) {
    for (int i = 0; i < m_texto.nomes().size(); ++i)
      if (m_texto.nomes()[i] == QLatin1StringView(nome)) m_consulta.in().valor(unsigned(i), valor);
  }
  void texto(const char* nome, const QByteArray& valor) {
    for (int i = 0; i < m_texto.nomes().size(); ++i)
      if (m_texto.nomes()[i] == QLatin1StringView(nome)) m_consulta.in().texto(unsigned(i), valor);
  }
  ConsultaDireta& consulta() { return m_consulta; }

 private:
  bd::TextoSql m_texto;
  QByteArray m_sql;
  ConsultaDireta m_consulta;
};

// What one step of the process page reads, bare: the next (or previous) process from the key
// shown, then the summary row and the beneficiaries count of the process reached.
class PassoDireto {
 public:
  explicit PassoDireto(const QString& arquivo)
      : m_api(arquivo),
        m_navega(m_api, TColecaoAnexo::SqlNavegaProcesso()),
        m_resumo(m_api, TColecaoResumo::SqlResumoDaFonte()),
        m_beneficiarios(m_api, TColecaoTolvItem::SqlTotalBeneficiarios()) {}
  // `passos` steps from the key; the key reached.
  int32_t Passos(int32_t chave, const char* direcao, int passos) {
    m_navega.texto("P_DIRECAO", direcao);
    for (int i = 0; i < passos; ++i) {
      m_navega.inteiro("P_FONTE_DK", chave);
      chave = m_navega.consulta().primeira(kColunaChave, chave);
      m_resumo.inteiro("E_FONTE_DK", chave);
      m_resumo.consulta().busca(1);
      m_beneficiarios.inteiro("ID_FONTE", chave);
      m_beneficiarios.consulta().busca(1);
    }
    return chave;
  }

 private:
  ApiDireta m_api;
  LeituraDireta m_navega;
  LeituraDireta m_resumo;
  LeituraDireta m_beneficiarios;
  // FONTE_DK, the third output of NAVEGA_PROCESSO.
  static constexpr unsigned kColunaChave = 2;
};

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bancada::PastaBancada pasta;
  const QString declaracao = pasta.arquivo(kBanco);
  const QString arquivoDireto = pasta.arquivo(QStringLiteral("DIRETO.FDB"));
  // TOLV_LINHAS_BANCADA for a quick look with fewer processes.
  const int processos = bancada::LinhasBancada(kProcessos);
  if (!pasta.CopiaModelo(declaracao)) return 1;
  bd::Servicos::defineEscritaForcada(declaracao, false);
  {
    QElapsedTimer relogio;
    relogio.start();
    bd::Conexao conexao(declaracao);
    conexao.conecta();
    bd::Transacao t(conexao);
    bd::Consulta bloco(t, QStringLiteral(
                              "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                              "WHILE (I < %1) DO BEGIN "
                              "INSERT INTO FONTES VALUES (:I + 2, '2', LPAD(CAST(MOD(:I * 7919, %1) AS VARCHAR(20)), 17, '0'),"
                              " '', 1, '2', LPAD(CAST(:I AS VARCHAR(12)), 12, '0'), 'ESCRITORIO ' || :I,"
                              " CAST(MOD(:I, 3) + 1 AS VARCHAR(1)));"
                              "INSERT INTO RESUMOS (E_FONTE_DK, OK) VALUES (:I + 2, 1);"
                              "I = I + 1; END END")
                              .arg(processos));
    bloco.defineVerificaParametros(false);
    bloco.executa();
    t.commit();
    std::printf("declaração gerada: %d processos em %.1f s\n", processos, Segundos(relogio));
  }
  // Both copies with the user's forced writes, which opening the declaration would put back.
  bancada::DefineEscritaForcada({declaracao});
  QFile::copy(declaracao, arquivoDireto);

  TTolv tolv;
  bancada::AbreDeclarante(tolv);
  const auto passo = [](const char* onde, double s, double direto, int passos) {
    std::printf("%-34s %8.3f ms por passo; direto %.3f ms; razão %.1f\n", onde, 1000 * s / passos,
                1000 * direto / passos, s / direto);
  };
  {
    TLogicaAnexos anexos(tolv, TLogicaBeneficiarios::Modo::Processo);
    TLogicaBeneficiarios linhas(tolv, anexos.Dono(), TLogicaBeneficiarios::Modo::Processo);
    anexos.DefineLinhas(&linhas);
    linhas.CarregaItens();
    QElapsedTimer relogio;
    relogio.start();
    anexos.Inicia();
    std::printf("%-34s %8.3f ms\n", "contagem ao abrir a página:", 1000 * Segundos(relogio));

    PassoDireto direto(arquivoDireto);
    const int primeiro = 2;
    const int ultimo = processos + 1;
    const auto passos = [&](const char* onde, const char* extremo, const char* direcao, int inicio) {
      int32_t chegada = 0;
      const Rodadas r = Alterna(
          kRodadas,
          [&] {
            anexos.Move(QString::fromLatin1(extremo));
            QElapsedTimer relogio;
            relogio.start();
            for (int i = 0; i < kPassos; ++i) anexos.Move(QString::fromLatin1(direcao));
            return Segundos(relogio);
          },
          [&] {
            QElapsedTimer relogio;
            relogio.start();
            chegada = direto.Passos(inicio, direcao, kPassos);
            return Segundos(relogio);
          });
      std::printf("%-34s %8.3f ms por passo; leituras diretas %.3f ms; razão %.1f na rodada do meio (%.1f a %.1f;"
                  " meta: até 3)\n",
                  onde, 1000 * r.melhorPrograma / kPassos, 1000 * r.melhorDireto / kPassos, r.meio(), r.razoes.front(),
                  r.razoes.back());
      std::printf("  contador %s; processo %s (direto: %d)\n", qPrintable(anexos.Contador()),
                  qPrintable(anexos.Dono().GetFonteDK()), chegada);
    };
    passos("navegação no início:", "PRI", "NEXT", primeiro);
    passos("navegação no fim (voltando):", "ULT", "PREV", ultimo);

    relogio.start();
    for (int i = 0; i < kPesquisas; ++i) anexos.Posiciona(QString::number(2 + (i * 1999) % processos));
    std::printf("%-34s %8.3f ms por escolha\n", "processo escolhido na pesquisa:", 1000 * Segundos(relogio) / kPesquisas);
    std::printf("  contador %s\n", qPrintable(anexos.Contador()));
  }
  {
    TColecaoAnexo colecao(tolv);
    const auto janela = [&colecao](int opcao, const char* numero) {
      QElapsedTimer relogio;
      relogio.start();
      for (int i = 0; i < kPesquisas; ++i) {
        colecao.AbrePesquisaProcessos(opcao, -1, -1, QString::fromLatin1(numero), 0, {}, {});
        colecao.LeProcessos(kJanela, [](int, const QString&, int, const QString&, const QString&, const QString&) {});
        colecao.FechaPesquisa();
      }
      return Segundos(relogio);
    };
    passo("pesquisa sem critério (1ª janela):", janela(-1, ""), PesquisasDiretas(arquivoDireto, -1, ""), kPesquisas);
    passo("pesquisa por início do número:", janela(1, "0000123"), PesquisasDiretas(arquivoDireto, 1, "0000123"), kPesquisas);
    QElapsedTimer relogio;
    relogio.start();
    int todas = 0;
    colecao.PesquisarProcessos(-1, -1, -1, {}, 0, {}, {},
                               [&todas](int, const QString&, int, const QString&, const QString&, const QString&) {
                                 ++todas;
                               });
    std::printf("%-34s %8.3f ms (%d linhas: o que a grade evita)\n", "pesquisa lida inteira:",
                1000 * Segundos(relogio), todas);
  }
  tolv.LiberaItens();
  TColecao::FechaConexoes();
  std::printf("%s\n", qPrintable(bancada::ModoEscrita({declaracao, arquivoDireto})));
  return 0;
}
