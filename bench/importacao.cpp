// The import of a large declaration file into a fresh program folder, through the run as the
// wizard drives it: 500,000 beneficiary lines (each a BPFDEC with its income, tax withheld and
// official social security series: about 2 million file lines), the header pre-analysis, the
// analysis, the storing pass and the summary rebuild. In the same run, the same rows bare: the
// file read and split line by line, and the same procedure called with the same values on the
// engine's OO API, in alternating rounds, each import into a fresh program folder and each bare
// pass into a fresh copy of the model. The run switches its database to asynchronous writes while it
// stores, and synchronises it to the disk before it tells its end; the bare path stores the same way
// and synchronises nothing. Prints figures only; the ratio of the run's speed to the bare one's is
// told from the middle round. Then the same file into the declaration made (which is first copied
// aside: that copy is timed alone too), its time told over the mean of every first import.
//
// TOLV_LINHAS_BANCADA sets another number of beneficiary lines (a quick look), TOLV_RODADAS_BANCADA
// the rounds.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "ApiDireta.h"
#include "Bancada.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoResumo.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Cp1252.h"
#include "suporte/InicioProcesso.h"
#include "validador/LeitorLinhas.h"
#include "validador/RelatorioImportacao.h"
#include "validador/TArquivoDados.h"
#include "validador/TExecucaoImportacao.h"
#include "validador/TLinhaStringList.h"
#include "validador/TSessaoImportacao.h"
#include "suporte/CaminhosConstrucao.h"

using namespace bancada;

namespace {

constexpr int kLinhasPadrao = 500000;
constexpr int kLote = 5002;
const char* const kMeses[13] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
const char* const kSilabas[10] = {"BA", "CE", "DI", "FO", "GU", "LA", "ME", "NI", "PO", "RU"};

// The values of beneficiary i, the same for both roads.
struct Linha {
  QByteArray cpf;   // eleven digits
  QByteArray nome;
  int64_t rendimento[12];
  int64_t retido;
  int64_t previdencia;
};

Linha Gera(int i) {
  Linha l;
  const QByteArray base = QByteArray::number(100000000 + i);
  int soma = 0;
  for (int k = 0; k < 9; ++k) soma += (base[k] - '0') * (10 - k);
  const int d1 = soma % 11 < 2 ? 0 : 11 - soma % 11;
  soma = d1 * 2;
  for (int k = 0; k < 9; ++k) soma += (base[k] - '0') * (11 - k);
  const int d2 = soma % 11 < 2 ? 0 : 11 - soma % 11;
  l.cpf = base + QByteArray::number(d1) + QByteArray::number(d2);
  // A name of letters only, one syllable per digit of i.
  l.nome = "BENEFICIARIO ";
  for (char c : QByteArray::number(i)) l.nome += kSilabas[c - '0'];
  for (int m = 0; m < 12; ++m) l.rendimento[m] = 100000 + (i % 9973) * 13 + m;
  l.retido = 1000 + i % 977;
  l.previdencia = 500 + i % 331;
  return l;
}

QByteArray Serie(const char* tipo, const int64_t* valores, int quantos) {
  QByteArray s(tipo);
  s += '|';
  for (int m = 0; m < 13; ++m) {
    if (m < quantos) s += QByteArray::number(valores[m]);
    s += '|';
  }
  return s;
}

// The declaration file: header, one code, the beneficiaries, the trailer.
bool EscreveArquivo(const QString& caminho, int linhas, int64_t& linhasArquivo) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray bloco;
  auto linha = [&](const QByteArray& texto) {
    bloco += texto;
    bloco += "\r\n";
    ++linhasArquivo;
    if (bloco.size() > (1 << 20)) {
      f.write(bloco);
      bloco.clear();
    }
  };
  linha("TOLV|2014|2013|N||F8UCL6S|");
  linha("RESPO|11144477735|JOSE DA SILVA|61|33334444||||");
  linha("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||");
  linha("IDREC|0561|");
  for (int i = 0; i < linhas; ++i) {
    const Linha l = Gera(i);
    linha("BPFDEC|" + l.cpf + '|' + l.nome + "||");
    linha(Serie("RTRT", l.rendimento, 12));
    linha(Serie("RTIRF", &l.retido, 1));
    linha(Serie("RTPO", &l.previdencia, 1));
  }
  linha("FIMTOLV|");
  f.write(bloco);
  return f.error() == QFile::NoError;
}

// The file read and split, as bare as the program's own reader and splitter go.
double LeituraDireta(const QString& caminho, int64_t& itens) {
  QElapsedTimer relogio;
  relogio.start();
  LeitorLinhas leitor;
  if (!leitor.Abre(caminho)) return 0;
  QString texto;
  TLinhaStringList itensLinha;
  int64_t bytes = 0;
  while (leitor.Le(texto, bytes)) {
    itensLinha.Divide(texto);
    itens += itensLinha.Contagem();
  }
  return Segundos(relogio);
}

// The same procedure with the same values, bare.
double ChamadasDiretas(const QString& arquivo, int linhas) {
  QHash<QByteArray, unsigned> pos;
  {
    bd::Conexao c(arquivo);
    c.conecta();
    bd::Transacao t(c);
    pos = Posicoes(t, "INCLUI_ATU_TOLV_ITEM");
    bd::Consulta(t, QStringLiteral("UPDATE OR INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) "
                                   "VALUES (1, '2', '114447770001', 0) MATCHING (FONTE_DK)"))
        .executa();
    t.commit();
  }
  ApiDireta api(arquivo);
  QByteArray sql = "EXECUTE PROCEDURE INCLUI_ATU_TOLV_ITEM(";
  for (int i = 0; i < pos.size(); ++i) sql += i ? ", ?" : "?";
  sql += ')';
  ConsultaDireta item(api, sql.constData());
  MensagemDireta& in = item.in();
  in.texto(pos["E_FONTE_DK"], "1");
  in.texto(pos["TRIB_TRIBU"], "0561");
  in.texto(pos["E_IN_PF_PJ"], "1");
  in.valor(pos["ACAO"], int16_t(0));
  in.valor(pos["DATA_LAUDO"], api.util->encodeDate(1899, 12, 30));
  in.texto(pos["IN_MOLESTIA"], "N");
  for (const char* nulo : {"TOLV_ITEM_DK", "DEDUCAO_ESPECIALIZADA", "E_IN_PF_PJ_ANT", "E_NR_PF_PJ_ANT"})
    if (pos.contains(nulo)) in.nulo(pos[nulo], true);
  unsigned rendimento[12];
  for (int m = 0; m < 12; ++m) rendimento[m] = pos[QByteArray("VL_RENDIME_") + kMeses[m]];
  const unsigned retido = pos["VL_RETIDO_JAN"];
  const unsigned previdencia = pos["VL_DEDUCAO_PO_JAN"];
  const unsigned deducao = pos["VL_DEDUCAO_JAN"];
  const unsigned base = pos["E_NR_PF_PJ"];
  const unsigned nome = pos["NM_NM_EMPR"];

  QElapsedTimer relogio;
  relogio.start();
  for (int i = 0; i < linhas; ++i) {
    const Linha l = Gera(i);
    in.texto(base, l.cpf.left(9));
    in.texto(nome, l.nome);
    for (int m = 0; m < 12; ++m) in.valor(rendimento[m], int64_t(l.rendimento[m] * 100));
    in.valor(retido, int64_t(l.retido * 100));
    in.valor(previdencia, int64_t(l.previdencia * 100));
    in.valor(deducao, int64_t(l.previdencia * 100));
    item.executa();
    if ((i + 1) % kLote == 0) api.confirma();
  }
  api.tra->commit(&api.st);
  api.tra = nullptr;
  return Segundos(relogio);
}

QString Resumo(const QString& arquivo) {
  return bancada::Resumo(arquivo,
                        QStringLiteral("SELECT (SELECT COUNT(*) FROM TOLV_ITENS), (SELECT SUM(VL_RENDIME_JAN) FROM "
                                       "TOLV_ITENS), "
                                       "(SELECT SUM(VL_RETIDO_JAN) FROM TOLV_ITENS), (SELECT SUM(VL_DEDUCAO_PO_JAN) FROM "
                                       "TOLV_ITENS) FROM RDB$DATABASE"));
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  const int linhas = bancada::LinhasBancada(kLinhasPadrao);
  QTemporaryDir fixa;
  const QString arquivo = fixa.filePath(QStringLiteral("declaracao.txt"));
  const QString direto = fixa.filePath(QStringLiteral("DIRETO.FDB"));
  const QString modelo = CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/TOLV2014PD.FDB");
  int64_t linhasArquivo = 0;
  if (!EscreveArquivo(arquivo, linhas, linhasArquivo) || !QFile::copy(modelo, direto) ||
      !QFile::setPermissions(direto, QFile::ReadOwner | QFile::WriteOwner)) {
    std::fprintf(stderr, "não foi possível preparar a bancada\n");
    return 1;
  }
  std::unique_ptr<PastaBancada> pasta;
  const int resultado = RodaProtegido([&] {
    int64_t itens = 0;
    double tLeitura = 0, tChamadas = 0;
    long rssAntes = 0, rssAnalise = 0, rssImportacao = 0, pico = 0;
    double tPreAnalise = 0, tAnalise = 0, tImportacao = 0;
    QString modo;
    bool preparada = true;
    const bancada::Rodadas rodadas = bancada::Alterna(
        bancada::QuantasRodadas(3),
        [&] {
          // The run, pass by pass, as the wizard drives it, into a program folder of its own.
          TColecao::FechaConexoes();
          pasta.reset();
          pasta = std::make_unique<PastaBancada>();
          QDir().mkpath(pasta->dados() + QStringLiteral("/TEMP"));
          ZeraPico();
          rssAntes = MemoriaKb("VmRSS");
          rssAnalise = rssImportacao = 0;
          QElapsedTimer relogio;
          double tModo = 0;
          TExecucaoImportacao::Fim fim;
          TSessaoImportacao sessao(pasta->dados() + QStringLiteral("/TEMP/dec.log"));
          TArquivoDados& d = sessao.Dados();
          TExecucaoImportacao& e = sessao.Execucao();
          bool importando = false;
          const auto metade = [&](int64_t posicao, int64_t maximo, long& rss) {
            if (maximo > 0 && posicao * 2 >= maximo && rss == 0) rss = MemoriaKb("VmRSS");
          };
          e.DefineProgresso([&](int64_t p, int64_t m) { metade(p, m, rssAnalise); },
                            [&](int64_t p, int64_t m) {
                              if (!importando) {
                                importando = true;
                                tAnalise = Segundos(relogio) - tPreAnalise;
                                modo.clear();
                              }
                              // The write mode the run stores in, read off its clock once its
                              // database is there.
                              if (modo.isEmpty() && QFile::exists(pasta->arquivo(kBanco))) {
                                QElapsedTimer r;
                                r.start();
                                modo = ModoEscrita({pasta->arquivo(kBanco), direto});
                                tModo += Segundos(r);
                              }
                              metade(p, m, rssImportacao);
                            });
          d.VersaoLeiaute = 4;
          d.ReiniciaLog();
          relogio.start();
          e.PreAnalisa(arquivo);
          tPreAnalise = Segundos(relogio);
          d.ChaveBanco = d.NiDeclarante + d.AnoCalendario;
          fim = e.AnalisaEImporta([] { return true; });
          tImportacao = Segundos(relogio) - tPreAnalise - tAnalise - tModo;
          d.FechaLog();
          pico = MemoriaKb("VmHWM");
          if (fim != TExecucaoImportacao::Fim::Concluido || d.Contagem.Erros > 0)
            std::printf("atenção: a importação terminou com %d erro(s) e situação %d (%s)\n", d.Contagem.Erros,
                        d.SituacaoImportacao(), qPrintable(e.Erro()));
          if (d.Contagem.BeneficiariosAdicionados != linhas)
            std::printf("atenção: %d linhas contadas pela importação\n", d.Contagem.BeneficiariosAdicionados);
          return tPreAnalise + tAnalise + tImportacao;
        },
        [&] {
          // The same rows bare, into a fresh copy of the model with asynchronous writes as the run's.
          QFile::remove(direto);
          preparada = preparada && QFile::copy(modelo, direto);
          QFile::setPermissions(direto, QFile::ReadOwner | QFile::WriteOwner);
          bd::Servicos::defineEscritaForcada(direto, false);
          itens = 0;
          tLeitura = LeituraDireta(arquivo, itens);
          tChamadas = ChamadasDiretas(direto, linhas);
          return tLeitura + tChamadas;
        });
    if (!preparada) {
      std::fprintf(stderr, "não foi possível copiar o banco modelo\n");
      return 1;
    }
    // The same file again into the declaration the last round made, every line already there and
    // replaced by the remembered choice.
    double tExistente = 0;
    int substituidas = 0;
    double tResumos = 0;
    {
      TSessaoImportacao sessao(pasta->dados() + QStringLiteral("/TEMP/dec.log"));
      TArquivoDados& d = sessao.Dados();
      TExecucaoImportacao& e = sessao.Execucao();
      d.VersaoLeiaute = 4;
      d.ReiniciaLog();
      QElapsedTimer relogio;
      relogio.start();
      e.PreAnalisa(arquivo);
      d.ChaveBanco = d.NiDeclarante + d.AnoCalendario;
      if (d.DeclaracaoExiste) e.AdotaIndicadores();
      d.DecisaoTodos = TTolvItem::kSubstitui;
      const TExecucaoImportacao::Fim segundo = e.AnalisaEImporta([] { return true; });
      tExistente = Segundos(relogio);
      d.FechaLog();
      substituidas = d.Contagem.BeneficiariosSubstituidos;
      if (segundo != TExecucaoImportacao::Fim::Concluido || !d.DeclaracaoExiste)
        std::printf("atenção: a segunda importação terminou com situação %d (%s)\n", d.SituacaoImportacao(),
                    qPrintable(e.Erro()));
    }
    {
      // The summary rebuild alone, once more on the imported declaration, to tell its share.
      TErros erros;
      TTolv tolv;
      tolv.SetErros(&erros);
      tolv.GetContribuinte().SetNi(kCnpj);
      tolv.CarregaAnoCalendario(QStringLiteral("2013"));
      TColecaoTolv indice;
      if (indice.CarregaTolv(tolv)) {
        QElapsedTimer r;
        r.start();
        TColecaoResumo resumos(tolv);
        resumos.AtualizaResumos();
        tResumos = Segundos(r);
      }
    }
    TColecao::FechaConexoes();
    // What an import into an existing declaration pays first: the declaration copied aside and on
    // the disk (then dropped, as the import drops it once what it stored is on the disk).
    double tCopia = 0;
    const QString importado = pasta->arquivo(kBanco);
    {
      QElapsedTimer r;
      r.start();
      QString erro;
      if (!ImportacaoInacabada::Guarda(importado, erro) || !ImportacaoInacabada::Descarta(importado, erro))
        std::printf("atenção: %s\n", qPrintable(erro));
      tCopia = Segundos(r);
    }

    const bancada::Rodada meio = rodadas.Meio();
    std::printf("linhas de beneficiário: %d (%lld linhas no arquivo, %.0f MB)\n", linhas,
                static_cast<long long>(linhasArquivo), QFileInfo(arquivo).size() / 1048576.0);
    std::printf("%s (enquanto grava)\n", qPrintable(modo));
    std::printf("última rodada da importação: pré-análise %.2f s, análise %.2f s, importação e resumos %.2f s "
                "(dos quais os resumos, refeitos à parte: %.2f s)\n",
                tPreAnalise, tAnalise, tImportacao, tResumos);
    std::printf("rodada do meio: importação %.2f s, %9.0f linhas/s; direto %.2f s, %9.0f linhas/s\n", meio.programa,
                linhasArquivo / meio.programa, meio.direta, linhasArquivo / meio.direta);
    std::printf("direto na última rodada: leitura e divisão %.2f s (%lld itens), chamadas %.2f s\n", tLeitura,
                static_cast<long long>(itens), tChamadas);
    std::printf("memória: %.1f MB antes, %.1f MB na metade da análise, %.1f MB na metade da importação, pico de %.1f MB\n",
                rssAntes / 1024.0, rssAnalise / 1024.0, rssImportacao / 1024.0, pico / 1024.0);
    std::printf("bancos: direto %s; importação %s\n", qPrintable(Resumo(direto)),
                qPrintable(Resumo(pasta->arquivo(kBanco))));
    std::printf("importação na declaração existente: %8.2f s (%d linhas substituídas)\n", tExistente, substituidas);
    std::printf("cópia da declaração guardada antes de gravar nela: %.2f s (%.0f MB)\n", tCopia,
                QFileInfo(importado).size() / 1048576.0);
    rodadas.Imprime("importacao/direta");
    // Over every first import the run measured: one fast round alone does not move it.
    double soma = 0, menor = 1e300, maior = 0;
    for (const bancada::Rodada& r : rodadas.lista) {
      soma += r.programa;
      menor = std::min(menor, r.programa);
      maior = std::max(maior, r.programa);
    }
    const double media = soma / double(rodadas.lista.size());
    std::printf("razao importacao-existente/vazia: %.2f (%.2f s sobre a média de %d importações na declaração vazia, "
                "%.2f s: de %.2f a %.2f s)\n",
                tExistente / media, tExistente, int(rodadas.lista.size()), media, menor, maior);
    pasta.reset();
    return 0;
  });
  Pastas::definePrograma({});
  return resultado;
}
