/*
 * Builds the report of an income-statement import's rejected lines as bands of a
 * relatorio::Relatorio, filled record by record from a TLogErros pair while it prints. The
 * constructor calls Monta, which sets the page and two callbacks: aoIniciar rewinds the log and
 * resets the counters, and proximoRegistro reads the next log entry into m_registro. The field
 * closures of the bands fetch from m_registro and the log only when each band prints.
 * ExecutaErrosImportComprovante allows one run at a time through a static ExecucaoUnica, shows the
 * report when the log holds an entry, and then deletes the log pair.
 */
#include "validador/RelatorioErrosComprovante.h"

#include <QFileInfo>
#include <QPageSize>

#include "nucleo/comprovantes/TRegistroComprovante.h"
#include "plataforma/relatorio/ExecucaoUnica.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "validador/TLogErros.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using relatorio::ItemBanda;

namespace {

// `campo` is the field number given to TRegistroComprovante::GetCampo; `x` and `largura` place
// both the caption and its value in the same horizontal span of the fields band.
struct Coluna {
  const char16_t* titulo;
  int campo;
  qreal x;
  qreal largura;
};

// The line's fields under their captions, as the raw texts of the line.
constexpr Coluna kColunas[] = {
    {u"Beneficiário", 1, 0, 80},
    {u"Aposentadoria", 5, 84, 88},
    {u"Diárias", 6, 176, 88},
    {u"Invalidez", 7, 268, 88},
    {u"Lucro de PJ", 8, 360, 88},
    {u"Titular Microempr.", 9, 452, 96},
    {u"Indenizações", 10, 552, 88},
    {u"Descrição de Outros Rendimentos Isentos", 11, 644, 300},
    {u"Outros Rend. Isent.", 12, 948, 96},
};

}  // namespace

// Built once and shared by every report; the trailing empty text prints a blank line. MontaResumo
// steps 14 units per line from y 24, so the four lines end at 80, inside the 90-unit summary band.
const QStringList& RelatorioErrosComprovante::Instrucoes() {
  static const QStringList linhas{
      QStringLiteral("Acima estão apresentadas as linhas do arquivo com os dados para importação do comprovante de "
                     "rendimentos que por algum motivo não puderam"),
      QStringLiteral("ser processadas. As demais linhas do arquivo já foram importadas. Você pode corrigir os dados "
                     "diretamente no arquivo de erro, e importá-lo"),
      QStringLiteral("novamente. Alternativamente você pode corrigir as linhas no arquivo original e reimportar todos "
                     "comprovantes de rendimentos."),
      QString()};
  return linhas;
}

RelatorioErrosComprovante::RelatorioErrosComprovante(TLogErros& log, int rejeitadas, const QDate& data)
    : m_log(&log),
      m_rejeitadas(rejeitadas),
      m_data(data),
      m_registro(std::make_unique<TRegistroComprovante>()),
      m_relatorio(std::make_unique<relatorio::Relatorio>()) {
  Monta();
}

RelatorioErrosComprovante::~RelatorioErrosComprovante() = default;

void RelatorioErrosComprovante::Monta() {
  relatorio::Relatorio& rel = *m_relatorio;
  rel.definePagina(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
  rel.setTituloDocumento(QStringLiteral("Relatório de Erros de Importação do Comprovante de Rendimentos"));
  rel.setImprimeSeVazio(false);

  // Rewinding on every start lets the same report be printed more than once, each time from the
  // first log entry.
  rel.aoIniciar = [this] {
    m_log->Reinicia();
    m_impressos = 0;
    m_progresso = 0;
  };
  // Returning false ends the detail bands. Progress example: the 3rd of 8 rejected lines gives 3 ×
  // 100 / 8 = 37. The 64-bit product keeps large counts from overflowing int, and a count of 0 or
  // less leaves the progress at 0 until the end.
  rel.proximoRegistro = [this] {
    if (!m_log->LeProximo()) {
      m_progresso = 100;
      return false;
    }
    ++m_impressos;
    m_registro->SetLinha(m_log->Dados());
    if (m_rejeitadas > 0) m_progresso = int(int64_t(m_impressos) * 100 / m_rejeitadas);
    return true;
  };

  MontaCabecalho();
  MontaDetalhe();
  MontaResumo();
  MontaRodape();
}

// The title and the log's file name.
void RelatorioErrosComprovante::MontaCabecalho() {
  relatorio::Relatorio& rel = *m_relatorio;
  const qreal largura = rel.areaUtil().width();
  Banda& cabecalho = rel.cabecalhoPagina();
  cabecalho.setAltura(52);
  cabecalho.setFonte(FonteRelatorio(13, true));
  cabecalho.texto({0, 2, largura, 24}, rel.tituloDocumento(), Qt::AlignCenter);
  cabecalho.setFonte(FonteRelatorio(8, true));
  cabecalho.texto({0, 30, 50, 16}, QStringLiteral("Arquivo: "));
  cabecalho.setFonte(FonteRelatorio(8));
  // QRNomeArq
  cabecalho.campo({50, 30, largura - 50, 16}, [this] { return QFileInfo(m_log->ArquivoDescricoes()).absoluteFilePath(); });
  cabecalho.linha({0, 49}, {largura, 49});
}

// One rejected line: why, its fields under their captions, its complementary information, on one
// page: neither the reason nor the fields end a page without what follows them.
void RelatorioErrosComprovante::MontaDetalhe() {
  const qreal largura = m_relatorio->areaUtil().width();
  // Returns a closure rather than a text: the field is read from whatever record is current when
  // the band prints, not when the report is built.
  const auto campo = [this](int numero) {
    return [this, numero] {
      QString texto;
      m_registro->GetCampo(numero, texto);
      return texto;
    };
  };
  Banda& detalhe = m_relatorio->detalhe();
  detalhe.setAltura(20);
  detalhe.setMantemComSeguinte(true);
  detalhe.setFonte(FonteRelatorio(8, true));
  detalhe.texto({0, 4, 110, 14}, QStringLiteral("Descrição do erro: "));
  detalhe.setFonte(FonteRelatorio(8));
  // QRMDescrErro
  ItemBanda& descricao = detalhe.campo({110, 4, largura - 110, 14}, [this] { return m_log->Mensagem(); });
  // A long reason wraps and makes the band taller instead of being cut at one line.
  descricao.quebraLinha = true;
  descricao.cresce = true;

  // Child bands print after each detail record, in the order they are added: the fields first,
  // then the complementary information.
  Banda& campos = detalhe.adicionaFilha(34);
  campos.setMantemComSeguinte(true);
  campos.setFonte(FonteRelatorio(7, true));
  for (const Coluna& c : kColunas) campos.texto({c.x, 2, c.largura, 14}, QString::fromUtf16(c.titulo));
  campos.setFonte(FonteRelatorio(7));
  for (const Coluna& c : kColunas) campos.campo({c.x, 17, c.largura, 14}, campo(c.campo));

  Banda& complementares = detalhe.adicionaFilha(22);
  complementares.setFonte(FonteRelatorio(7, true));
  complementares.texto({0, 2, 140, 14}, QStringLiteral("Informações Complementares:"));
  complementares.setFonte(FonteRelatorio(7));
  // vlrInfComplementares
  ItemBanda& informacoes = complementares.campo({140, 2, largura - 140, 14}, campo(13));
  informacoes.quebraLinha = true;
  informacoes.cresce = true;
  complementares.linha({0, 20}, {largura, 20}, 0.5);
}

// After the last line: what to do with them.
void RelatorioErrosComprovante::MontaResumo() {
  const qreal largura = m_relatorio->areaUtil().width();
  Banda& resumo = m_relatorio->resumo();
  resumo.setAltura(90);
  resumo.setFonte(FonteRelatorio(8, true));
  resumo.texto({0, 8, largura, 14}, QStringLiteral("Instruções:"));
  resumo.setFonte(FonteRelatorio(8));
  qreal y = 24;
  for (const QString& linha : Instrucoes()) {
    resumo.texto({0, y, largura, 14}, linha);
    y += 14;
  }
}

// The date and the page.
void RelatorioErrosComprovante::MontaRodape() {
  const qreal largura = m_relatorio->areaUtil().width();
  Banda& rodape = m_relatorio->rodapePagina();
  rodape.setAltura(24);
  rodape.linha({0, 3}, {largura, 3});
  rodape.setFonte(FonteRelatorio(8));
  rodape.texto({0, 6, 32, 16}, QStringLiteral("Data:"));
  rodape.campo({32, 6, 120, 16}, [this] { return m_data.toString(QStringLiteral("dd/MM/yyyy")); });
  rodape.texto({largura - 110, 6, 50, 16}, QStringLiteral("Página"), Qt::AlignRight | Qt::AlignVCenter);
  // Evaluated as each footer prints, so each page shows its own number.
  rodape.campo({largura - 56, 6, 56, 16}, [this] { return QString::number(m_relatorio->paginaAtual()); });
}

namespace {

// A null `falha` means the caller wants no messages; several failures are joined one per line.
void Anota(QString* falha, const QString& texto) {
  if (!falha) return;
  if (!falha->isEmpty()) *falha += u'\n';
  *falha += texto;
}

}  // namespace

bool ExecutaErrosImportComprovante(const QString& raiz, int rejeitadas,
                                   const std::function<void(relatorio::Relatorio&)>& mostra, QString* falha) {
  static relatorio::ExecucaoUnica execucao;
  // Nothing is opened or deleted on a refused call. Otherwise the function returns true once it
  // has run, even when opening the log failed.
  if (execucao.EmCurso() || rejeitadas <= 0 || raiz.trimmed().isEmpty()) return false;
  const auto vez = execucao.Inicia();
  TLogErros log;
  if (log.Abre(raiz)) {
    // Both files hold something, as the files just opened tell.
    if (!log.FimLog()) {
      RelatorioErrosComprovante relatorio(log, rejeitadas);
      mostra(relatorio.QRErrosImportCompr());
    }
  } else {
    Anota(falha, log.Falha());
  }
  // Runs after either branch, so the pair is deleted whether it was shown, empty, or failed to
  // open.
  if (!log.Apaga()) Anota(falha, log.Falha());
  return true;
}
