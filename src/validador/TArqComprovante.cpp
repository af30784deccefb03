#include "validador/TArqComprovante.h"

#include <algorithm>

#include "nucleo/colecoes/TColecaoBeneficiario.h"
#include "nucleo/comprovantes/TColecaoComprovante.h"
#include "nucleo/comprovantes/TColecaoComprovantePF.h"
#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/comprovantes/TRegistroComprovante.h"
#include "nucleo/configuracao/UtilArquivos.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/sistema/ArquivoBinario.h"
#include "validador/LeitorLinhas.h"
#include "validador/TLogErros.h"

const QString TArqComprovante::kTamanhoInvalido = QStringLiteral("Tamanho de Linha Inválido: ");
const QString TArqComprovante::kNaoConsta = QStringLiteral("Beneficiário não consta da Tolv.");
const QString TArqComprovante::kSoFinanceiros = QStringLiteral(
    "Beneficiário possui apenas rendimentos financeiros.  Este programa não emite comprovante de rendimentos "
    "financeiros.");
const QString TArqComprovante::kDuplicado = QStringLiteral("Beneficiário duplicado no arquivo.");

namespace {

// The amounts of box 4 that a line gives, in the order they are tried, with the names that the
// rejection names them by.
struct Valor4 {
  int campo;
  const char16_t* nome;
  TMonetario& (*valor)(TQuadroRendIsentos&);
};

const Valor4 kValores[] = {
    {5, u"Aposentadoria", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha01(); }},
    {6, u"Diarias", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha02(); }},
    {7, u"Pensão Alimentícia", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha03(); }},
    {8, u"Lucro de PJ", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha04(); }},
    {9, u"Titular de Microempresa", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha05(); }},
    // Stored as line 7 of the statement, and "Outros" as line 8.
    {10, u"Indenizações", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha06(); }},
    {12, u"Outros", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetSomaOutros(); }},
};

// The free texts of a line, with the names a refusal names them by.
struct Texto4 {
  int campo;
  const char16_t* nome;
};

const QString kCpfBeneficiario = QStringLiteral("CPF do beneficiário");
const Texto4 kDescricao{11, u"Descrição de Outros Rendimentos Isentos"};
const Texto4 kInformacoes{13, u"Informações Complementares"};

// What the fields read, as offsets in the line: field 1, then fields 5 to 13.
constexpr qsizetype kFimCampo1 = 11, kInicioCampo5 = 56, kFimCampo13 = 421;

// A byte no text of a statement may carry: a control byte, the tab included (it would reach the
// printed statement), or one that Windows-1252 leaves undefined.
bool Proibido(char16_t c) { return c == u'\t' || LeitorLinhas::Recusado(c); }

qsizetype PrimeiroProibido(const QString& linha, qsizetype de, qsizetype ate) {
  for (qsizetype i = de; i < qMin(ate, linha.size()); ++i)
    if (Proibido(linha[i].unicode())) return i;
  return -1;
}

QString SemBrancosFinais(const QString& texto) {
  qsizetype fim = texto.size();
  while (fim > 0 && texto[fim - 1] == u' ') --fim;
  return texto.left(fim);
}

}  // namespace

TArqComprovante::TArqComprovante(TTolv& declaracao, const QString& arquivo)
    : m_declaracao(&declaracao), m_arquivo(arquivo) {}

TArqComprovante::~TArqComprovante() = default;

QString TArqComprovante::RaizLog(const TTolv& declaracao) {
  return declaracao.GetContribuinte().GetNiDigitos() + u'_' + declaracao.GetAnoCalendario();
}

void TArqComprovante::Prepara() {
  if (!m_beneficiario) {
    m_erros = std::make_unique<TErros>();
    m_beneficiario = std::make_unique<TBeneficiarioTolv>(m_declaracao);
    // The number's findings go to a list of the reader's own, not to the declaration's.
    m_beneficiario->SetErros(m_erros.get());
    m_comprovante = std::make_unique<TComprovantePF>(*m_beneficiario);
    m_log = std::make_unique<TLogErros>();
    m_registro = std::make_unique<TRegistroComprovante>();
  }
  TColecaoBeneficiario& beneficiarios = m_declaracao->GetColecaoBeneficiario();
  beneficiarios.SetModoLista(false);
  beneficiarios.SetInterativo(false);
  // Batch use: the duplicate control goes on and forgets the persons of an earlier run.
  m_declaracao->GetColecaoComprovante().GetColecaoPF().SetInterativo(false);
  m_importadas = 0;
  m_rejeitadas = 0;
}

QString TArqComprovante::MensagemByte(char16_t caractere, int64_t posicao) {
  return QStringLiteral("Linha contém ") + LeitorLinhas::NomeByte(caractere) + QStringLiteral(" na posição ") +
         QString::number(posicao) + QStringLiteral(", caractere não permitido.");
}

QString TArqComprovante::MensagemByteNoCampo(const QString& campo, char16_t caractere, int64_t posicao) {
  return campo + QStringLiteral(": campo contém ") + LeitorLinhas::NomeByte(caractere) + QStringLiteral(" na posição ") +
         QString::number(posicao) + QStringLiteral(", caractere não permitido.");
}

QString TArqComprovante::ByteNoCampo(const QString& nome, int campo, const QString& texto) {
  const qsizetype i = PrimeiroProibido(texto, 0, texto.size());
  return i < 0 ? QString() : MensagemByteNoCampo(nome, texto[i].unicode(), TRegistroComprovante::InicioCampo(campo) + i);
}

void TArqComprovante::PreparaLeitor(LeitorLinhas& leitor) {
  // Fields end at 421; a longer line is kept only as far as a log line needs, whatever its length,
  // and what it holds past that is judged all the same.
  leitor.DefineLimite(kLimiteLinha);
  leitor.DefineJulgaAlemDoLimite(true);
  // A line ends at LF or CR LF: a CR alone is a control byte of its line, which refuses the line
  // whole under its own number, never a cut that stores its first part.
  leitor.DefineFimDeLinha(LeitorLinhas::FimDeLinha::Lf);
  // Files written by DOS programs end with a 0x1A: the file's end, not a line to refuse.
  leitor.DefineMarcaDeFim(true);
  leitor.DefineRecusaTabulacao(true);
}

QStringList TArqComprovante::Amostra(const QString& arquivo, int quantidade) {
  {
    ArquivoBinario binario;
    if (!AbreArquivoBinario(binario, arquivo, 1, 0)) return {};
  }
  LeitorLinhas leitor;
  PreparaLeitor(leitor);
  if (!leitor.Abre(arquivo)) return {};
  QStringList linhas;
  QString linha;
  int64_t bytes = 0;
  while (linhas.size() < quantidade && leitor.Le(linha, bytes))
    if (!linha.trimmed().isEmpty()) linhas << linha;
  return linhas;
}

QString TArqComprovante::ByteForaDosCampos(const LeitorLinhas& leitor) const {
  const QString& linha = m_registro->GetLinha();
  // A line too short to be read has no field that reads it.
  const bool lida = m_registro->TamanhoValido();
  qsizetype i = lida ? PrimeiroProibido(linha, kFimCampo1, kInicioCampo5) : PrimeiroProibido(linha, 0, linha.size());
  if (i < 0 && lida) i = PrimeiroProibido(linha, kFimCampo13, linha.size());
  if (i >= 0) return MensagemByte(linha[i].unicode(), i + 1);
  const LeitorLinhas::Recusa& alem = leitor.RecusadoAlem();
  if (alem.posicao > 0)
    return MensagemByte(alem.byte >= 0x80 ? char16_t(QChar::ReplacementCharacter) : char16_t(alem.byte), alem.posicao);
  return {};
}

void TArqComprovante::Importa(const Progresso& progresso) {
  Prepara();
  m_falha.clear();
  int64_t total = 0;
  {
    ArquivoBinario binario;
    if (!AbreArquivoBinario(binario, m_arquivo, 1, 0)) return;
    total = binario.quantidade();
  }
  LeitorLinhas leitor;
  PreparaLeitor(leitor);
  if (!leitor.Abre(m_arquivo)) {
    m_falha = QStringLiteral("Não foi possível abrir o arquivo ") + m_arquivo + QStringLiteral(": ") + leitor.TextoErro();
    return;
  }
  m_lidas = 0;
  m_raizLog = RaizLog(*m_declaracao);
  m_log->Inicia(m_raizLog);

  int64_t lidos = 0;
  QString linha;
  int64_t bytes = 0;
  while (!m_cancelado && leitor.Le(linha, bytes)) {
    m_registro->SetLinha(linha);
    ++m_lidas;
    lidos += bytes + 2;
    m_byteForaDosCampos = ByteForaDosCampos(leitor);
    if (m_registro->TamanhoValido()) {
      if (ImportaLinha(leitor.Recusados()))
        ++m_importadas;
      else
        ++m_rejeitadas;
    } else if (!m_registro->Vazia()) {
      Rejeita(kTamanhoInvalido + QString::number(m_registro->GetLinha().size()));
      ++m_rejeitadas;
    }
    if (progresso) progresso(std::min(lidos, total), total);
  }
  if (leitor.Erro())
    m_falha = QStringLiteral("Não foi possível ler o arquivo ") + m_arquivo + QStringLiteral(": ") + leitor.TextoErro();
  leitor.Fecha();
  if (progresso) progresso(total, total);
  // What is stored since the last batch commit is kept now, not when the collection goes.
  TColecaoComprovantePF& comprovantes = m_declaracao->GetColecaoComprovante().GetColecaoPF();
  comprovantes.ConfirmaTransacaoRetendo();
  comprovantes.SetInterativo(true);
  m_log->Finaliza();
  if (m_falha.isEmpty()) m_falha = m_log->Falha();
}

const QString& TArqComprovante::GetPastaSubstituida() const {
  static const QString nenhuma;
  return m_log ? m_log->PastaSubstituida() : nenhuma;
}

void TArqComprovante::Rejeita(const QString& mensagem) {
  QString motivo = mensagem;
  if (!m_byteForaDosCampos.isEmpty()) motivo += (motivo.isEmpty() ? QString() : QStringLiteral("; ")) + m_byteForaDosCampos;
  m_log->Registra(m_lidas, motivo, m_registro->GetLinha());
}

bool TArqComprovante::ImportaLinha(bool recusados) {
  QString campo;
  m_registro->GetCampo(1, campo);
  // A byte no text may carry is named where it stands, whatever field holds it: it is invisible
  // in the line, and "Valor inválido" or a number's own reason would not show where to look.
  const auto byteNoCampo = [&](const QString& nome, int numero) {
    return recusados ? ByteNoCampo(nome, numero, campo) : QString();
  };
  if (const QString byte = byteNoCampo(kCpfBeneficiario, 1); !byte.isEmpty()) {
    Rejeita(byte);
    return false;
  }
  m_erros->Limpa();
  m_beneficiario->SetNiComErro(campo);
  if (m_erros->GetQuantidade() > 0) {
    Rejeita(m_erros->GetErro(0).GetMensagem());
    return false;
  }
  if (!m_declaracao->GetColecaoBeneficiario().Busca(*m_beneficiario)) {
    Rejeita(kNaoConsta);
    return false;
  }
  TColecaoComprovante& comprovantes = m_declaracao->GetColecaoComprovante();
  m_comprovante->Limpar();
  comprovantes.CarregaComprovante(*m_comprovante);
  if (!m_comprovante->TemRendimentos()) {
    Rejeita(kSoFinanceiros);
    return false;
  }

  TQuadroRendIsentos& quadro = m_comprovante->GetQuadro4();
  QString mensagem;
  const auto recusa = [&mensagem](const char16_t* nome, const QString& motivo) {
    if (!mensagem.isEmpty()) mensagem += QStringLiteral("; ");
    mensagem += QString::fromUtf16(nome) + QStringLiteral(": ") + motivo;
  };
  const auto recusaByte = [&mensagem](const QString& byte) {
    if (!mensagem.isEmpty()) mensagem += QStringLiteral("; ");
    mensagem += byte;
  };
  for (const Valor4& v : kValores) {
    m_registro->GetCampo(v.campo, campo);
    if (const QString byte = byteNoCampo(QString::fromUtf16(v.nome), v.campo); !byte.isEmpty()) {
      recusaByte(byte);
      continue;
    }
    const int codigo = v.valor(quadro).SetValorImportacao(campo);
    if (codigo != 0) recusa(v.nome, TErro::TextoMensagem(codigo));
  }
  // A byte that Windows-1252 leaves undefined (a file written as UTF-8: "Á" is C3 81) cannot be
  // stored, and a control byte would be stored and printed: the line is refused.
  const auto texto = [&](const Texto4& t) {
    m_registro->GetCampo(t.campo, campo);
    if (const QString byte = byteNoCampo(QString::fromUtf16(t.nome), t.campo); !byte.isEmpty()) recusaByte(byte);
    return SemBrancosFinais(campo);
  };
  quadro.GetDescricao().SetValor(texto(kDescricao));
  m_comprovante->GetInfoComplementar().SetValor(texto(kInformacoes));
  // A byte where no field reads it refuses the line as one in a field does: the line is not what
  // the layout describes (a CR alone is what an editor shows as the start of another line).
  if (!mensagem.isEmpty() || !m_byteForaDosCampos.isEmpty()) {
    Rejeita(mensagem);
    return false;
  }
  // Every line reaches the store, so that a second line of a beneficiary is told as a duplicate
  // even when it changes nothing of the statement.
  m_comprovante->SetModificado(true);
  if (comprovantes.GravaComprovante(*m_comprovante) == TColecaoComprovantePF::kDuplicado) {
    Rejeita(kDuplicado);
    return false;
  }
  return true;
}
