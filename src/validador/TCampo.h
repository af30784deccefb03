#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

#include "validador/TPrimitivo.h"

struct ResultadoSecao;
class TLinhaStringList;
class TTFlagCampo;

// A field of a record of the layout: its fixed attributes, the five base rules that every field
// runs (size, obligation, domain, format, fill) and the field rules of its table. A field is
// reused for every line of its record type: each test overwrites its value.
class TCampo : public TPrimitivo {
 public:
  enum Formato : uint8_t { kAlfanumerico = 0, kNumerico = 1, kData = 2 };
  enum Tipo : uint8_t { kFixo = 0, kVariavel = 1 };
  static constexpr uint8_t kCategoriaAvisoCampo = 2;

  struct Atributos {
    QString nome;
    uint8_t formato = kAlfanumerico;
    uint8_t tipo = kVariavel;
    uint8_t tamanho = 0;
    QString dominio;
    bool podeVazio = true;
    uint8_t categoria = 1;
    QStringList regras;
  };

  TCampo(TArquivoDados& dados, const Atributos& atributos);

  static const TabelaRegras& Tabela();

  // The one-based position in the line (the identifier being 1).
  void SetPosicao(int posicao);
  int GetPosicao() const { return m_posicao; }
  // Takes the line's item as its value (the identifier in upper case), and sees in the same pass
  // whether it passes the base rules.
  void DefineValor(QStringView item, bool maiusculas = false);
  // Runs the base rules and the field rules. A value that passes them and still holds a character
  // no text may carry (LeitorLinhas::Recusado: a byte Windows-1252 leaves undefined, a control
  // byte) then fails the format rule, as the bar does: a rule of the field's own that refuses such
  // a character (a name's) speaks first.
  void Valida();
  // Both at once, the record piece of a finding given; whether the field is valid.
  // `recusadosNaLinha`: the line holds a refused character (only then is the item searched for one).
  bool TomaEValida(QStringView item, bool maiusculas, const QString& textoRegistro, bool recusadosNaLinha = false);
  // Each field of a record takes its item of the line (`itens`, of a line holding refused characters
  // when `recusados`) and is tested at once (the identifier in upper case); a failing field of the
  // warning category goes to `rejeitados` and the others go on. False at the first other field that
  // fails: the fields after it keep their last values.
  static bool TomaLinha(const std::vector<std::unique_ptr<TCampo>>& campos, const TLinhaStringList& itens,
                        bool recusados, const QString& textoRegistro, TTFlagCampo& rejeitados);
  // Every finding on the field is a warning, and a failing field is only left out on import.
  bool SeAviso() const { return m_atributos.categoria == kCategoriaAvisoCampo; }
  const Atributos& GetAtributos() const { return m_atributos; }
  int GetComprimento() const { return m_comprimento; }
  // A numeric field's digits read as one whole number when they are all digits and no more than
  // sixteen (an amount in cents); INT64_MAX for a longer one.
  int64_t Numero() const { return m_numero; }

 protected:
  TCampo(TArquivoDados& dados, const Atributos& atributos, const TabelaRegras& tabela);

  // The version classes' rules, on the years and facts of their version.
  bool AnoCalendarioEntre(QStringView primeiro, QStringView segundo) const;
  bool Tipo2PessoaFisica() const;
  bool Tipo2SemJustica() const;
  bool BeneficiarioRraDiferenteDeclarante() const;

 private:
  void Registra();
  // The income type under test, with the payment's revenue code, by the sections' rule.
  ResultadoSecao TipoRendimento();
  // Takes the item as DefineValor does; whether it passes the base rules.
  bool TomaItem(QStringView item, bool maiusculas);
  // TomaEValida, inlined into TomaLinha: a call for every field of every line costs more than some
  // of the copies.
  bool TomaEValidaAqui(QStringView item, bool maiusculas, const QString& textoRegistro, bool recusadosNaLinha);
  // The rest of TomaEValida, out of its way: the value taken runs its rules.
  Q_NEVER_INLINE bool ValidaTomado(bool base, const QString& textoRegistro, bool recusados);
  // The value taken passed the base rules and the field has no rules of its own: valid, and no
  // finding to prepare.
  bool ValeSemAchado() {
    m_base = Base::NaoVista;
    m_comprimento = int(m_valor.size());
    m_valido = true;
    return true;
  }
  // The five base rules all hold: one pass over the value, without running them one by one.
  bool BaseVale() const;
  // The format rule run once more, on the refused characters only.
  void JulgaRecusados();
  // Whether the value holds a character no text may carry; the finding then names the first one and
  // its position.
  bool RecusaCaractere();
  // Size, obligation, fill and domain; the format is seen by the caller.
  bool BaseValeSemFormato() const {
    const qsizetype tamanho = m_valor.size();
    if (tamanho > m_tamanho) return false;
    if (tamanho == 0) return m_podeVazio;
    if (m_fixo && tamanho < m_tamanho) return false;
    return m_semDominio || MesmoTexto(m_valor, m_ultimoNoDominio);
  }
  // Equality of two short texts without a call into the library.
  static bool MesmoTexto(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i)
      if (x[i] != y[i]) return false;
    return true;
  }

  bool ER_TamanhoMaximo();
  bool ER_Obrigatorio();
  bool ER_ConteudoObrigatorio();
  bool ER_Formato();
  bool ER_Preenchimento();

  bool RN_Tipo_de_Rendimento_valido();
  bool RN_Tipo_de_Rendimento_Valido_Para_Codigo();
  bool ER_CPF_CNPJ_Advogado_TamanhoValido();
  bool RN_CPF_AdvogadoValido();
  bool RN_CNPJ_AdvogadoValido();
  bool RN_Nome_AdvogadoValido();
  bool RN_Tamanho_Nome_advogado();
  bool ER_NI_Nome_Obrigatorio();
  bool ER_Data_do_Laudo_indevido();
  bool ER_Tipo_BRPDE();
  bool RN_CPF_CNPJ_remessa_valido();
  bool RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida();
  bool RN_Declarante_PJ_Beneficiario_PJ_Valida();
  bool RN_Fonte_Pagadora_valida();
  bool RN_Dependente_Igual_Titular_Plano();

  // What every line reads of the field stands together, before the rest: a line takes dozens of
  // fields, each kept apart from the others.
  int64_t m_numero = 0;
  int m_comprimento = 0;
  // What DefineValor found of the base rules for the value it took; consumed by Valida.
  enum class Base : uint8_t { NaoVista, Vale, NaoVale } m_base = Base::NaoVista;
  // The value taken holds a refused character; the format rule is judging those characters.
  bool m_recusados = false;
  bool m_julgaRecusados = false;
  // The attributes the base rules read, as the table gives them.
  uint8_t m_formato;
  uint8_t m_tamanho;
  bool m_fixo;
  bool m_podeVazio;
  bool m_semDominio;
  bool m_soBase = true;  // no rules of its own
  Atributos m_atributos;
  int m_posicao = 0;
  QString m_textoCampoPadrao;
  // The last value found in the domain: a field reused line after line mostly sees the same one.
  QString m_ultimoNoDominio;
};
