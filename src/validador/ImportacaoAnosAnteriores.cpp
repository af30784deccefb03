/*
 * Backs the previous-years wizard: a chosen file name is sorted by its extension, a compressed
 * declaration is decompressed into a private temporary folder and then read through its still-open
 * descriptor, the first declarant record is applied to the working declaration, and the file then
 * goes to the older layout's import. Calls follow the pages in order: DefineArquivo sets m_arquivo
 * and the file kinds, Descomprime may replace m_arquivo, LeDeclarante fills m_importa and the
 * flags, and ImportaDeclaracao copies them into the request. The static helpers add up the monthly
 * values of beneficiary lines for the conflict panel.
 */
#include "validador/ImportacaoAnosAnteriores.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>

#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/configuracao/UtilArquivos.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/NomeContribuinte.h"
#include "plataforma/compressao/BibliotecaCompressao.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ArquivoTexto.h"
#include "plataforma/sistema/PastaSegura.h"

namespace {

// The years of the older layout; a declarant record of another year is still read.
const QLatin1String kPrimeiroAno("2003");
// The bounds are compared as strings, which orders four-digit years like numbers: "2011" is above
// "2010".
const QLatin1String kUltimoAno("2010");
// The year the import takes when the file's year is refused.
const QString kAnoPadrao = QStringLiteral("2008");
// The nature code given to a new declaration whose declarant record has tipo 1.
constexpr int kNaturezaPessoa = 9;

QString Extensao(const QString& nome) {
  // Only the file's own name is searched, so a dot in a folder does not count: "a.b.RFO" gives
  // ".RFO" and "dir.x/arq" gives an empty string.
  const QString arquivo = QFileInfo(nome).fileName();
  const qsizetype ponto = arquivo.lastIndexOf(u'.');
  return ponto < 0 ? QString() : arquivo.mid(ponto);
}

}  // namespace

const QStringList& ImportacaoAnosAnteriores::ExtensoesDeclaracao() {
  // Built once, upper case; ArquivoDeclaracao upper-cases the extension before looking it up.
  static const QStringList extensoes{QStringLiteral(".RFO"), QStringLiteral(".RFR"), QStringLiteral(".D90"),
                                     QStringLiteral(".D91"), QStringLiteral(".D00"), QStringLiteral(".D01"),
                                     QStringLiteral(".D10"), QStringLiteral(".D11"), QStringLiteral(".DEC")};
  return extensoes;
}

bool ImportacaoAnosAnteriores::NomeDefinido(const QString& nome) { return !nome.isEmpty() && !nome.contains(u'*'); }

bool ImportacaoAnosAnteriores::CopiaSeguranca(const QString& nome) {
  return Extensao(nome).toLower() == QLatin1String(".cmp");
}

bool ImportacaoAnosAnteriores::ArquivoDeclaracao(const QString& nome) {
  // ".rfo" becomes ".RFO" and matches; a name without a dot gives an empty extension, which is not
  // listed.
  return ExtensoesDeclaracao().contains(Extensao(nome).toUpper());
}

bool ImportacaoAnosAnteriores::PodeLer(const QString& nome) {
  // A blank name fails before any open is tried.
  if (nome.trimmed().isEmpty()) return false;
  ArquivoTexto arquivo;
  if (!AbreArquivoLeitura(arquivo, nome)) return false;
  QString linha;
  // The file counts as readable when a first line could be read; it is closed before the answer
  // either way.
  const bool leu = LeLinha(arquivo, linha);
  arquivo.fecha();
  return leu;
}

QString ImportacaoAnosAnteriores::TextoAlteracao(bool existe, bool registroLido, bool maiuscula) {
  if (!existe)
    return QStringLiteral("Altere, se for o caso, o Nome/nome empresarial e indique o ano-calendário para a importação.");
  const QString declarante = maiuscula ? QStringLiteral("Declarante") : QStringLiteral("declarante");
  QString texto = QStringLiteral("Já existe uma Tolv para este ") + declarante + QStringLiteral(" neste ano. ");
  if (registroLido)
    texto += QStringLiteral("As informações constantes no registro tipo 1 (dados do ") + declarante +
             QStringLiteral(") serão desconsideradas. ");
  return texto + QStringLiteral("Altere, se for o caso, o ano-calendário para a importação.");
}

namespace {

// The monthly values of a line that a conflict adds up, in the order of TotaisConflito.
std::array<TMonetario*, 9> ValoresDoMes(TTolvItem& linha, int mes) {
  // Pointers into the line's own fields, not copies, so SomaLinhas can write through them.
  TRendimentosTributaveis& t = linha.GetTributaveis();
  TSubJudice& s = linha.GetSubJudice();
  TCompensacao& c = linha.GetCompensacao();
  return {&t.GetRendimento(mes), &t.GetDeducao(mes), &t.GetRetido(mes), &c.GetAnoAtual(mes), &c.GetAnoAnterior(mes),
          &s.GetRendimento(mes), &s.GetDeducao(mes), &s.GetRetido(mes), &s.GetDeposito(mes)};
}

// The monthly loops run from 1 to 13 inclusive.
constexpr int kMeses = 13;

}  // namespace

void ImportacaoAnosAnteriores::SomaLinhas(TTolvItem& base, TTolvItem& importado, TTolvItem& soma) {
  // Each field is read before it is written, so soma may be base itself: 100 stored plus 50
  // imported in month 3 leaves 150.
  for (int mes = 1; mes <= kMeses; ++mes) {
    const auto a = ValoresDoMes(base, mes);
    const auto b = ValoresDoMes(importado, mes);
    const auto r = ValoresDoMes(soma, mes);
    for (size_t i = 0; i < r.size(); ++i) r[i]->SetValorMonetario(a[i]->GetValorMonetario() + b[i]->GetValorMonetario());
  }
}

std::array<Valor, 9> ImportacaoAnosAnteriores::TotaisConflito(TTolvItem& linha) {
  // All nine totals start at zero and each gathers the same field over the thirteen months.
  std::array<Valor, 9> totais{};
  for (int mes = 1; mes <= kMeses; ++mes) {
    const auto valores = ValoresDoMes(linha, mes);
    for (size_t i = 0; i < totais.size(); ++i) totais[i] += valores[i]->GetValorMonetario();
  }
  return totais;
}

ImportacaoAnosAnteriores::ImportacaoAnosAnteriores(TTolv& declaracao, TColecaoTolv& colecao)
    : m_declaracao(&declaracao), m_colecao(&colecao) {}

void ImportacaoAnosAnteriores::DefineArquivo(const QString& nome) {
  m_arquivo = nome;
  // The name is stored in the configuration as well; the other state from an earlier file is left
  // as it was.
  ConfiguracoesTolv::GravaArqImporta(nome);
  const bool declaracao = ArquivoDeclaracao(nome);
  m_tipoArquivo = declaracao ? 1 : 0;
  m_tipoArquivoAntigo = declaracao ? 2 : 0;
}

int ImportacaoAnosAnteriores::Descomprime(const std::function<void(int)>& progresso) {
  using compressao::BibliotecaCompressao;
  // Starting from kAusente, every early return reports a failure.
  m_resultadoDescompressao = BibliotecaCompressao::kAusente;
  m_motivoDescompressao.clear();
  BibliotecaCompressao biblioteca(ConfiguracoesTolv::BibliotecaCompressao());
  if (!biblioteca.Carrega()) {
    m_motivoDescompressao = biblioteca.Recusa();
    return m_resultadoDescompressao;
  }
  const PastaSegura temp(DiretorioTemp(), AberturaSegura::Criacao::SeFaltar);
  const PastaSegura privada = temp.CriaPrivada(QStringLiteral(".descompressao-"));
  if (!privada.Aberta()) {
    m_motivoDescompressao = QStringLiteral("Não foi possível criar uma pasta em %1: %2")
                                .arg(QDir::toNativeSeparators(temp.Caminho()), privada.Situacao().Explicacao());
    return m_resultadoDescompressao;
  }
  // Set only while the library runs, because the local library is gone once this returns.
  m_biblioteca = &biblioteca;
  m_resultadoDescompressao = biblioteca.DescomprimirTolv(m_arquivo, privada, progresso);
  m_biblioteca = nullptr;
  if (m_resultadoDescompressao == BibliotecaCompressao::kSucesso) {
    AberturaSegura::Abertura texto = privada.Abre(BibliotecaCompressao::kArquivoTexto, O_RDONLY);
    if (texto.aberto()) {
      // The descriptor is kept in the member, so the text stays readable after its folder is
      // removed below.
      m_textoDescomprimido = std::move(texto.arquivo);
      // Read again by path, each time the same open file, wherever its name went.
      m_arquivo = QStringLiteral("/proc/self/fd/") + QString::number(m_textoDescomprimido.fd());
    } else {
      // A text that cannot be opened turns a successful decompression into a failure.
      m_resultadoDescompressao = BibliotecaCompressao::kAusente;
      m_motivoDescompressao = QStringLiteral("O arquivo descompactado não pôde ser lido: %1").arg(texto.Explicacao());
    }
  }
  // The private folder is removed on every path once it exists; failing to remove it only logs a
  // warning.
  if (QString motivo; !temp.RemovePasta(PastaSegura::NomeDe(privada.Caminho()), &motivo))
    qWarning("Tolv 2014: não foi possível apagar a pasta %s: %s", qPrintable(privada.Caminho()), qPrintable(motivo));
  return m_resultadoDescompressao;
}

void ImportacaoAnosAnteriores::CancelaDescompressao() {
  // Does nothing when no decompression is running.
  if (m_biblioteca) m_biblioteca->CancelarCompressao();
}

ImportacaoAnosAnteriores::Declarante ImportacaoAnosAnteriores::LeDeclarante() {
  Declarante r;
  r.leitura = LeituraAnterior::Le(m_arquivo);
  // When no declarant record was read, the declaration and the flags are not touched.
  if (r.leitura.situacao != LeituraAnterior::Situacao::Lida) return r;
  const DeclaranteAnterior& d = *r.leitura.declarante;
  TTolv& tolv = *m_declaracao;
  m_registroLido = true;

  tolv.SetAnoCalendarioArquivo(d.ano);
  r.anoForaDoLeiaute = d.ano < kPrimeiroAno || d.ano > kUltimoAno;
  // A year that cannot be loaded leaves the year empty, and the default year is loaded instead;
  // `ano` keeps the result before the year is cleared below.
  tolv.CarregaAnoCalendario(d.ano);
  if (tolv.GetAnoCalendario().isEmpty()) tolv.CarregaAnoCalendario(kAnoPadrao);
  const QString ano = tolv.GetAnoCalendario();
  tolv.SetAnoImportacao(ano);

  // Type and number are set first because CarregaTolv looks the declaration up by them.
  tolv.GetContribuinte().SetTipo(d.tipo);
  tolv.GetContribuinte().SetNiComErro(d.ni);
  r.existe = m_colecao->CarregaTolv(tolv);
  if (!r.existe) {
    QString nome = d.nome;
    // Only a new declaration takes the file's name, and only when the check returns 0.
    r.mensagemNome = TNomeContribuinte::ValidaNome(nome, d.tipo, false);
    if (r.mensagemNome == 0) tolv.GetContribuinte().GetNome().SetNomeComErro(nome);
  }
  r.travaNatureza = d.tipo == 1 || tolv.GetNaturezas().GetPermitidas().empty();
  // The file's nature is remembered even when a declaration is already stored.
  if (d.natureza >= 0) m_naturezaArquivo = d.natureza;
  if (!r.existe) {
    if (d.tipo == 1)
      tolv.SetCodigoNatureza(kNaturezaPessoa);
    else if (d.natureza >= 0)
      tolv.SetCodigoNatureza(d.natureza);
    m_outroEstabelecimento = m_colecao->ExisteOutroEstabelecimento(tolv);
    // Only the file's flag together with a year after 2003 sets it: "2003" gives false, "2004"
    // gives true.
    r.depositario = d.depositario && d.ano > kPrimeiroAno;
    tolv.SetInAdvogado(r.depositario ? 1 : 0);
  } else {
    r.depositario = tolv.GetInAdvogado() != 0;
  }
  // No year until the user picks one: the check of the page asks for it.
  tolv.CarregaAnoCalendario(QString());
  // 0 only for a normal declaration whose year is not after the current calendar year; anything
  // else gives 1.
  const uint8_t especial = d.normal && d.ano <= tolv.GetAnoCalendarioCorrente() ? 0 : 1;
  tolv.SetSituacaoEspecialArquivo(especial);
  r.textoAlteracao = TextoAlteracao(r.existe, m_registroLido, false);

  // The file is read again from the start for the sample and the four characters kept in m_texto4.
  r.leitura.LeAmostra(m_arquivo);
  m_texto4 = r.leitura.texto4;

  // Takes the year from before the clearing, and the indicators and nature after they were
  // applied.
  m_importa.ano = ano;
  m_importa.inAdvogado = tolv.GetInAdvogado();
  m_importa.inAdmFC = tolv.GetInAdmFC();
  m_importa.natureza = tolv.GetNatureza() ? tolv.GetNatureza()->GetCodigo() : -1;
  m_importa.existia = r.existe;
  return r;
}

int ImportacaoAnosAnteriores::ImportaDeclaracao(const std::function<void(int, int)>& progresso,
                                                PedidoImportacaoAnterior::Decide decide) {
  TArquivoTolv arquivo;
  PedidoImportacaoAnterior pedido;
  // Passed by pointer, so a Para() during the import and the counters it updates are seen here.
  pedido.cancelado = &m_parar;
  pedido.tipoArquivo = m_tipoArquivo;
  pedido.tipoArquivoAntigo = m_tipoArquivoAntigo;
  pedido.colecao = m_colecao;
  pedido.declaracao = m_declaracao;
  pedido.arquivo = m_arquivo;
  pedido.nomeLog = m_nomeLog;
  pedido.ano = m_importa.ano;
  pedido.contadores = &m_contadores;
  pedido.progresso = progresso;
  pedido.decide = std::move(decide);
  m_codigo = arquivo.ImportaDeclaracao(pedido);
  // Read back because the import may have set the log name.
  m_nomeLog = pedido.nomeLog;
  return m_codigo;
}
