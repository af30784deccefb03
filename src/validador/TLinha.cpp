#include "validador/TLinha.h"

#include "validador/LeitorLinhas.h"
#include "validador/TArquivoDados.h"
#include "validador/TCampoFactory.h"
#include "validador/TListaValidadores.h"
#include "validador/TRegrasAnalisador.h"

namespace {
const QString kRegistroX = QStringLiteral(" Registro: XXXXX");
const QString kCampoX = QStringLiteral(" Campo: XXXXX");
constexpr QStringView kMarcaUtf8 = u"\u00EF\u00BB\u00BF";
}  // namespace

TLinha::TLinha(TArquivoDados& dados) : TPrimitivo(dados, Tabela()) {
  RegistraRegra(QStringLiteral("ER_RegistroDesconhecido"));
  // Only a line longer than any record fails these two.
  RegistraRegra(QStringLiteral("ER_NumerodeCamposRegistro"));
  RegistraRegra(QStringLiteral("ER_TamanhoMaximo"));
  RegistraRegra(QStringLiteral("ER_NumeroDeDelimitadores"));
}

const TabelaRegras& TLinha::Tabela() {
  static const TabelaRegras tabela(
      "TLinha", &TPrimitivo::Tabela(),
      {{"ER_RegistroDesconhecido", &RegraDe<TLinha, &TLinha::ER_RegistroDesconhecido>},
       {"ER_NumerodeCamposRegistro", &RegraDe<TLinha, &TLinha::ER_NumerodeCamposRegistro>},
       {"ER_TamanhoMaximo", &RegraDe<TLinha, &TLinha::ER_TamanhoMaximo>},
       {"ER_NumeroDeDelimitadores", &RegraDe<TLinha, &TLinha::ER_NumeroDeDelimitadores>}});
  return tabela;
}

void TLinha::Define(const QString& texto) {
  m_texto = texto;
  Divide(false, LeitorLinhas::TemRecusado(texto));
}

void TLinha::Divide(bool longa, bool recusados) {
  m_longa = longa;
  m_recusados = recusados;
  m_itens.Divide(m_texto);
  m_numeroCampos = m_itens.Quantidade() - 2;
}

void TLinha::Valida() {
  // The pieces of a finding are built by the rule that fails: a valid line builds none.
  m_textoRegistro.clear();
  // A known identifier and the final bar: both rules hold, and the first one's only effect is the
  // line's type. Any other line runs them, to say which one fails.
  if (!m_longa && m_numeroCampos >= 0 && m_itens.Contagem() - 1 == m_numeroCampos) {
    const int tipo = TRegrasAnalisador::TipoDaLinha(Campo(0));
    if (tipo >= 0) {
      m_tipo = TipoDoOrdinal(tipo);
      m_valido = true;
      return;
    }
  }
  ExecutaRegras();
  if (m_valido) {
    m_textoRegistro.clear();
  } else {
    m_textoRegistro = kRegistroX;
    m_textoCampo = kCampoX;
  }
}

bool TLinha::ER_RegistroDesconhecido() {
  // Each failure puts its own message in place: the one of a file written as UTF-8 stays otherwise.
  if (m_numeroCampos < 0) {
    m_textoRegistro = kRegistroX;
    m_textoCampo = kCampoX;
    SetMensagemRegra(TListaValidadores::MensagemOriginal(Validador::ER_RegistroDesconhecido));
    return false;
  }
  const int tipo = TRegrasAnalisador::TipoDaLinha(Campo(0));
  if (tipo < 0) {
    QStringView identificador = Campo(0);
    // The mark that opens a text saved as UTF-8 (EF BB BF), read as Windows-1252: the identifier
    // after it may well be right, the whole file is in another encoding.
    const bool marcaUtf8 = m_dados->LinhaAtual() == 1 && identificador.startsWith(kMarcaUtf8);
    if (marcaUtf8) identificador = identificador.mid(kMarcaUtf8.size());
    m_textoRegistro = QStringLiteral(" Registro: ") + identificador.toString();
    m_textoCampo = kCampoX;
    SetMensagemRegra(marcaUtf8 ? QStringLiteral("O arquivo começa com a marca de um texto UTF-8 (BOM); o leiaute de "
                                                "importação usa a codificação Windows-1252")
                               : TListaValidadores::MensagemOriginal(Validador::ER_RegistroDesconhecido));
    return false;
  }
  m_tipo = TipoDoOrdinal(tipo);
  return true;
}

// The start of a long line is at least as long as any record with its fields at their sizes (see
// TCampoFactory::TamanhoMaximoLinha): when it does not hold more items than its record takes, one
// of them is past its field's size.
bool TLinha::ER_NumerodeCamposRegistro() {
  if (!m_longa) return true;
  const size_t campos = TCampoFactory::Definicao(m_dados->VersaoLeiaute, m_tipo).size();
  if (size_t(m_itens.Quantidade()) <= campos) return true;
  m_textoRegistro = QStringLiteral(" Registro: ") + Campo(0).toString().toUpper();
  m_textoCampo = kCampoX;
  return false;
}

bool TLinha::ER_TamanhoMaximo() {
  if (!m_longa) return true;
  m_textoRegistro = QStringLiteral(" Registro: ") + Campo(0).toString().toUpper();
  m_textoCampo = kCampoX;
  const auto campos = TCampoFactory::Definicao(m_dados->VersaoLeiaute, m_tipo);
  for (int i = 1; i < m_itens.Quantidade() && size_t(i) < campos.size(); ++i) {
    if (Campo(i).size() <= campos[size_t(i)].tamanho) continue;
    m_textoCampo = QStringLiteral(" Campo: ") + QString::number(i + 1) + u' ';
    SetValorLog(Campo(i).left(kLarguraValor).toString());
    break;
  }
  return false;
}

bool TLinha::ER_NumeroDeDelimitadores() {
  if (m_itens.Contagem() - 1 == m_numeroCampos) return true;
  m_textoRegistro = QStringLiteral(" Registro: ") + Campo(0).toString().toUpper();
  m_textoCampo = kCampoX;
  return false;
}
